#!/usr/bin/env bash
# tools/compare_runs.py finds what two builds do differently, wherever it is: a stand-in
# for the game (it prints its seed and answers, saves, records and replays) against
# variants that differ in one output of one run each. Each variant must be named by the
# first difference the comparison reports, and the same game against itself by none.
set -euo pipefail
compare=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-in's variant is its own file name, as the runs get no environment of ours.
cat >"$work/reference" <<'EOF'
#!/bin/sh
# Only the shell's own commands: a few hundred games start quickly.
variant=${0##*/}
seed=none
record=
replay=
while [ $# -gt 0 ]; do
    case $1 in
    --seed) seed=$2; shift ;;
    --record) record=$2; shift ;;
    --replay) replay=$2; shift ;;
    esac
    shift
done
if [ -n "$replay" ]; then
    while IFS= read -r line; do echo "$line"; done <"$replay"
    case $variant:$replay in
    replay-stderr:*/stream03-seed-24-recorded/play/game.replay) echo "a word" >&2 ;;
    status:*/second.replay) exit 3 ;;
    esac
    exit 0
fi
answers=0
while IFS= read -r line; do answers=$((answers + 1)); done
printed="seed $seed, $answers answers"
echo "$printed"
[ "$variant:$seed" = "stdout:31337" ] && echo "one more line"
echo "hero of seed $seed" >characters.txt
[ "$variant:$seed" = "save:4294967295" ] && echo "another hero" >>characters.txt
if [ -n "$record" ]; then
    # Its replay prints what it printed.
    echo "$printed" >"$record"
    [ "$variant:$seed" = "record:2" ] && echo "a key" >>"$record"
fi
[ "$seed" = 24 ] && exit 1
exit 0
EOF
chmod +x "$work/reference"
mkdir "$work/corpus"
echo "first" >"$work/corpus/first.replay"
echo "second" >"$work/corpus/second.replay"
printf 'Ann\n1\n0\n' >"$work/playthrough.txt"

failed=0
# variant | status | the first difference reported
while IFS='|' read -r variant status first; do
    ln -s reference "$work/$variant"
    result=0
    "$compare" --work "$work/runs-$variant" --corpus "$work/corpus" \
        --playthrough "$work/playthrough.txt" "$work/reference" "$work/$variant" \
        >"$work/$variant.log" 2>&1 || result=$?
    if [ "$result" -ne "$status" ] || ! grep -qxF "$first" "$work/$variant.log"; then
        echo "$variant: wanted status $status and \"$first\"; got status $result:"
        cat "$work/$variant.log"
        failed=1
    fi
done <<'EOF'
same|0|no difference: the two builds left the same bytes in every run
status|1|first difference: second, exit status
save|1|first difference: seed-4294967295, play/characters.txt
stdout|1|first difference: stream01-seed-31337, standard output
record|1|first difference: stream01-seed-2-recorded, play/game.replay
replay-stderr|1|first difference: stream03-seed-24, standard error
EOF
[ "$failed" -eq 0 ] && echo "every difference found where it was made"
exit "$failed"
