#!/usr/bin/env bash
# One seed, one game, everywhere: the same scripted sessions through the Linux game and
# the Windows game (under wine) print the same text (the Windows C library's CR LF line
# ends turned into LF) and leave byte-identical save files.
set -euo pipefail
linux_game=$1
windows_game=$2
script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# Options every game of the next comparisons is started with.
extra=()

play() { # <folder> <session input file> <seed> <game...>
    local folder=$1 input=$2 seed=$3
    shift 3
    mkdir -p "$folder"
    (cd "$folder" && "$@" --seed "$seed" --no-music "${extra[@]}" < "$input" > out.raw 2> err.raw) ||
        echo "status $?" >> "$folder/err.raw"
    sed 's/\r$//' "$folder/out.raw" > "$folder/out.txt"
    sed 's/\r$//' "$folder/err.raw" > "$folder/err.txt"
}

compare() { # <session name> <input file> <seed>
    local name=$1 input=$2 seed=$3
    play "$work/$name/linux" "$input" "$seed" "$linux_game"
    # Through the wine session's starter, when there is one (wine-start.sh).
    play "$work/$name/windows" "$input" "$seed" "${ANGELSEAL_WINE_START:-wine}" "$windows_game"
    for file in out.txt err.txt characters.txt; do
        if ! cmp -s "$work/$name/linux/$file" "$work/$name/windows/$file"; then
            echo "$name: $file differs between Linux and Windows"
            diff <(od -c "$work/$name/linux/$file") <(od -c "$work/$name/windows/$file") | head -20 || true
            failed=1
        fi
    done
    [ -s "$work/$name/linux/characters.txt" ] || { echo "$name: no save file"; failed=1; }
}

printf 'Ann\n0\n' > "$work/first-run.txt"
compare first-run "$work/first-run.txt" 7
# A name beyond ASCII (UTF-8 and a stray Latin-1 byte) is saved and loaded byte for byte.
printf 'Zo\xc3\xab \xe5\xa4\xa9\xe4\xbd\xbf \xe9\n6\n7\n0\n' > "$work/names.txt"
compare names "$work/names.txt" 11
compare playthrough "$script" 24
compare other-seed "$script" 4294967295
# The screen-reader mode is the console layer's own: the same transcript from both.
extra=(--screen-reader)
compare screen-reader "$script" 24
[ "$failed" -eq 0 ] && echo "Linux and Windows played the same games"
exit "$failed"
