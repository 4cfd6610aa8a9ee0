#!/usr/bin/env bash
# The Windows game under wine, fed a scripted game through a pipe: a won fight, the
# store, the inn, levelling, equipping, a second hero, saving, loading, an escape. It
# must end by quitting, with the farewell, and leave its save behind.
set -euo pipefail
# wine, with a second start only when wine failed to start the game.
start=$(dirname "$0")/wine-start.sh
game=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
cat "$script" | "$start" "$game" --seed 24 --no-music > out.txt 2> err.txt || status=$?
if [ "$status" -ne 0 ] || ! grep -q "Thank you for playing the game" out.txt ||
    [ ! -s characters.txt ]; then
    echo "the piped game ended with status $status"
    tail -30 out.txt
    cat err.txt
    exit 1
fi
echo "piped game played to the end"
