#!/usr/bin/env bash
# A replay recorded by the Windows game plays in the Linux game, and one recorded by the
# Linux game plays in the Windows one, each printing what the recorded game printed (the
# Windows C library's CR LF line ends turned into LF).
set -euo pipefail
start=$(cd "$(dirname "$0")" && pwd)/wine-start.sh
linux_game=$1
windows_game=$2
script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

record() { # <folder> <game...>
    local folder=$1
    shift
    mkdir -p "$folder"
    (cd "$folder" && "$@" --seed 24 --no-music --record session.replay < "$script" |
        sed 's/\r$//' > recorded.txt)
}

replay() { # <replay file> <output file> <game...>
    local file=$1 output=$2
    shift 2
    mkdir -p "$work/scratch"
    (cd "$work/scratch" && "$@" --replay "$file" --replay-speed instant --no-music < /dev/null |
        sed 's/\r$//' > "$output")
}

record "$work/windows" "$start" "$windows_game"
record "$work/linux" "$linux_game"
replay "$work/windows/session.replay" "$work/windows/on-linux.txt" "$linux_game"
replay "$work/linux/session.replay" "$work/linux/on-windows.txt" "$start" "$windows_game"
# The same answers and keys, in the same order (when a typed text was hurried depends on
# how each system sees its input, and changes only the pace).
if ! diff <(grep -v '^h ' "$work/windows/session.replay") <(grep -v '^h ' "$work/linux/session.replay") >/dev/null; then
    echo "the two games recorded different inputs"
    failed=1
fi
cmp -s "$work/windows/recorded.txt" "$work/windows/on-linux.txt" ||
    { echo "the Windows game's replay plays differently on Linux"; failed=1; }
cmp -s "$work/linux/recorded.txt" "$work/linux/on-windows.txt" ||
    { echo "the Linux game's replay plays differently on Windows"; failed=1; }
[ -s "$work/windows/recorded.txt" ] || { echo "the Windows game printed nothing"; failed=1; }
[ "$failed" -eq 0 ] && echo "replays recorded on Linux and on Windows play the same on both"
exit "$failed"
