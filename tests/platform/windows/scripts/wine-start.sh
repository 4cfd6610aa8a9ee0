#!/usr/bin/env bash
# Starts a Windows program under wine (ctest's emulator for the test program, and the
# game in the Windows scripts), and starts it once more, up to three starts in all, only
# when wine failed to start it: wine ended with a failure status and the program wrote
# nothing at all, at most wine's own words ("wine: failed to open ...", status 53, or
# nothing and status 1, as wine does under load). Each such start is said on standard
# error and added to $ANGELSEAL_WINE_RESTARTS, which the wine session counts in its
# summary. A program that ran and failed is never started again: its failure stands.
# Standard output streams as it comes; wine's and the program's standard error follow
# at the end. Usage: wine-start.sh <program.exe> [arguments...]
set -uo pipefail
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

started() { # <status>
    [ "$1" -eq 0 ] || [ -s "$out" ] || grep -qv '^wine: ' "$err"
}

for attempt in 1 2 3; do
    wine "$@" 2>"$err" | tee "$out"
    status=${PIPESTATUS[0]}
    if started "$status" || [ "$attempt" -eq 3 ]; then
        break
    fi
    said=$(head -c 200 "$err" | tr '\n' ' ' | sed 's/ *$//')
    note="wine did not start $1 (status $status${said:+, \"$said\"}): starting it again"
    echo "$note" >&2
    if [ -n "${ANGELSEAL_WINE_RESTARTS:-}" ]; then
        echo "$note" >>"$ANGELSEAL_WINE_RESTARTS"
    fi
done
cat "$err" >&2
exit "$status"
