#!/usr/bin/env bash
# One game per save folder on Windows too (LockFileEx): while a game waits for its
# player, a second game in the same folder says who holds the save and ends with status
# 1, touching nothing; once the first has quit, a game starts there again.
set -euo pipefail
# wine, with a second start only when wine failed to start the game.
start=$(dirname "$0")/wine-start.sh
game=$1
work=$(mktemp -d)
first=
cleanup() {
    exec 3>&- 2>/dev/null || true
    [ -n "$first" ] && wait "$first" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
printf 'Ann\n0\n' | "$start" "$game" --no-music > /dev/null
mkfifo answers
"$start" "$game" --no-music < answers > first.txt 2>&1 &
first=$!
exec 3> answers
# The first game holds the lock once its process id is written into the lock file.
for _ in $(seq 1 300); do
    [ -s characters.txt.lock ] && break
    sleep 0.1
done
before=$(cat characters.txt)
status=0
printf '0\n' | "$start" "$game" --no-music > second.txt 2>&1 || status=$?
failed=0
if [ "$status" -ne 1 ] || ! grep -q "is playing with this save" second.txt; then
    echo "a second game in the folder ended with status $status:"
    cat second.txt
    failed=1
fi
[ "$(cat characters.txt)" = "$before" ] || { echo "the second game changed the save"; failed=1; }
printf '0\n' >&3
exec 3>&-
wait "$first" || { echo "the first game did not end well:"; tail -5 first.txt; failed=1; }
first=
status=0
printf '0\n' | "$start" "$game" --no-music > third.txt 2>&1 || status=$?
[ "$status" -eq 0 ] || { echo "a game after the first had quit ended with $status"; cat third.txt; failed=1; }
[ "$failed" -eq 0 ] && echo "one game per folder"
exit "$failed"
