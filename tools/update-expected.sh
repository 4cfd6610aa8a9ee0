#!/usr/bin/env bash
# Usage: tools/update-expected.sh GAME [CORPUS]
#
# Writes again the expected outputs the tests compare the game with, from what GAME
# prints now: each replay of tests/replays played at instant gives its NAME.out (the
# suite, the Windows tests and the page's tests all compare with these). Lists what
# changed as git status does (M changed, A new); a replay that no longer plays to its
# end (any status but 0, or a word on standard error) keeps its old .out and fails the
# command. Review the changes with `git diff tests/replays` before committing them.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//'
    exit 2
fi
shopt -s nullglob
game=$(realpath "$1")
# Another corpus is for the tests of this script.
corpus=$(realpath "${2:-$(dirname "$0")/../tests/replays}")
cd "$(dirname "$0")/.."
# The corpus's files are named from the repository where they are in it.
corpus=$(realpath --relative-base=. "$corpus")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
changed=0
unchanged=0
failed=0
for replay in "$corpus"/*.replay; do
    name=$(basename "$replay" .replay)
    expected=$corpus/$name.out
    rm -rf "$scratch/play" "$scratch/tmp" && mkdir -p "$scratch/play" "$scratch/tmp"
    file=$(realpath "$replay")
    status=0
    # As the suite plays it: a folder of its own, no input, output through a pipe.
    (cd "$scratch/play" && TMPDIR=$scratch/tmp "$game" --no-music --replay "$file" \
        --replay-speed instant </dev/null 2>"$scratch/err" | cat >"$scratch/out"; exit "${PIPESTATUS[0]}") ||
        status=$?
    if [ "$status" -ne 0 ] || [ -s "$scratch/err" ]; then
        echo "!! $replay: ended with status $status; $expected left as it was"
        head -5 "$scratch/err" | sed 's/^/   /'
        failed=1
    elif [ ! -e "$expected" ]; then
        cp "$scratch/out" "$expected"
        echo "A  $expected"
        changed=$((changed + 1))
    elif ! cmp -s "$scratch/out" "$expected"; then
        cp "$scratch/out" "$expected"
        echo "M  $expected"
        changed=$((changed + 1))
    else
        unchanged=$((unchanged + 1))
    fi
done
for expected in "$corpus"/*.out; do
    [ -e "${expected%.out}.replay" ] || echo "?? $expected: no replay beside it"
done
echo "expected outputs: $changed written, $unchanged unchanged"
exit "$failed"
