#!/usr/bin/env bash
# Plays a scripted game under valgrind's memcheck in a scratch directory: a won fight,
# the store, the inn, levelling, equipping, a second hero, saving, loading and an
# escape. Any memory error or leak fails the test, and so does any exit but quitting.
set -euo pipefail
binary=$1
script=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
valgrind --quiet --error-exitcode=99 --leak-check=full --show-leak-kinds=definite,indirect,possible \
    --errors-for-leak-kinds=definite,indirect,possible \
    "$binary" --seed 24 --no-music < "$script" > "$work/out.txt" || status=$?
if [ "$status" -ne 0 ]; then
    echo "valgrind play-through ended with status $status"
    tail -30 "$work/out.txt"
    exit 1
fi
echo "play-through clean under memcheck"
