#!/usr/bin/env bash
# Builds the game (Release) twice, from two copies of the sources in two folders of
# different names and depths, and compares the two executables byte for byte: nothing
# of the folder a build ran in may reach the game. Prints both checksums.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-2}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
first=$scratch/a
second=$scratch/another/deeper/folder
for folder in "$first" "$second"; do
    mkdir -p "$folder"
    # The working tree's tracked files, as they are now.
    git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$folder"
    cmake -S "$folder" -B "$folder/build" -DCMAKE_BUILD_TYPE=Release \
        -DANGELSEAL_TESTS=OFF -DANGELSEAL_BENCH=OFF >"$folder/configure.log" ||
        { cat "$folder/configure.log"; exit 1; }
    cmake --build "$folder/build" -j "$jobs" --target angelseal >"$folder/build.log" 2>&1 ||
        { cat "$folder/build.log"; exit 1; }
done
sha256sum "$first/build/angelseal" "$second/build/angelseal" | sed "s|$scratch/||"
if cmp -s "$first/build/angelseal" "$second/build/angelseal"; then
    echo "the two builds are byte-identical"
else
    echo "FAILED: the two builds differ"
    exit 1
fi
