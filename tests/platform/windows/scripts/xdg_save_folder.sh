#!/usr/bin/env bash
# Started as the desktop menu starts it (--save-dir-xdg) with no XDG_DATA_HOME, the
# Windows game keeps its save in %APPDATA%\angelseal, made when missing, and writes
# nothing in the folder it was started in.
set -euo pipefail
# wine, with a second start only when wine failed to start the game.
start=$(dirname "$0")/wine-start.sh
game=$1
work=$(mktemp -d)
# Wine sets %APPDATA% itself, to a folder of its prefix (the build's own).
appdata=$(wine cmd /c 'echo %APPDATA%' </dev/null 2>/dev/null | tr -d '\r\n')
folder=$(winepath -u "$appdata\\angelseal" 2>/dev/null)
folder=${folder%/}
if [ -z "$appdata" ] || [ -z "$folder" ]; then
    echo "wine did not say where %APPDATA% is"
    exit 1
fi
trap 'rm -rf "$work" "$folder"' EXIT
rm -rf "$folder"
mkdir "$work/started"
cd "$work/started"
status=0
printf 'Ann\n0\n' | env -u XDG_DATA_HOME "$start" "$game" --no-music --save-dir-xdg \
    > ../out.txt 2> ../err.txt || status=$?
cd "$work"
failed=0
if [ "$status" -ne 0 ] || [ ! -s "$folder/characters.txt" ]; then
    echo "the game ended with status $status, and no save is in $appdata\\angelseal:"
    tail -5 out.txt
    cat err.txt
    failed=1
fi
if [ -n "$(ls -A started)" ]; then
    echo "the game wrote into the folder it was started in:"
    ls -A started
    failed=1
fi
[ "$failed" -eq 0 ] && echo "the desktop's save is in %APPDATA%\\angelseal"
exit "$failed"
