#!/usr/bin/env bash
# Builds the game for `make play` quietly: on a terminal one line shows how far the build
# has come and is wiped once it is done, so the story starts on a clean screen; the
# build's own output shows only when it fails.
set -u
jobs=${1:-2}
log=build/release/build.log
cmake --preset release >/dev/null || exit 1
mkdir -p build/release
if [ -t 1 ] && [ "${TERM:-dumb}" != dumb ]; then
    cmake --build --preset release -j "$jobs" 2>&1 | tee "$log" |
        awk '/^\[ *[0-9]+%\]/ { sub(/^\[ */, ""); sub(/%\].*/, "");
                                 printf "\rBuilding the game: %s%%", $0; fflush() }'
    status=${PIPESTATUS[0]}
    printf '\r\033[K'
else
    cmake --build --preset release -j "$jobs" >"$log" 2>&1
    status=$?
fi
if [ "$status" -ne 0 ]; then
    cat "$log"
fi
exit "$status"
