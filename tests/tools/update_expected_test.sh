#!/usr/bin/env bash
# tools/update-expected.sh writes each replay's .out from what the game prints playing
# it, names what it changed as git status does, keeps the .out of a replay that no longer
# plays to its end (and fails), and names an .out left without its replay. The game is a
# stand-in that prints the replay file it is given.
set -euo pipefail
update=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/game" <<'EOF'
#!/bin/sh
while [ $# -gt 0 ]; do
    [ "$1" = --replay ] && replay=$2
    shift
done
cat "$replay"
case $replay in
*/ends-badly.replay) exit 1 ;;
*/complains.replay) echo "a word" >&2 ;;
esac
exit 0
EOF
chmod +x "$work/game"
corpus=$work/corpus
mkdir "$corpus"
# name | what its replay prints | its .out before ("-": none) | its .out after ("-": none)
cases='same|one text|one text|one text
changed|the new text|the old text|the new text
new|a new replay|-|a new replay
ends-badly|cut short|what it printed|what it printed
complains|said twice|what it printed|what it printed'
while IFS='|' read -r name prints before _; do
    printf '%s\n' "$prints" >"$corpus/$name.replay"
    [ "$before" = - ] || printf '%s\n' "$before" >"$corpus/$name.out"
done <<<"$cases"
echo "no replay" >"$corpus/orphan.out"

status=0
"$update" "$work/game" "$corpus" >"$work/log" 2>&1 || status=$?
failed=0
while IFS='|' read -r name _ _ after; do
    held=$(cat "$corpus/$name.out" 2>/dev/null || echo -)
    if [ "$held" != "$after" ]; then
        echo "$name.out holds \"$held\", not \"$after\""
        failed=1
    fi
done <<<"$cases"
listed=$({ grep -oE '^(M |A |!!|\?\?) +[^:]*' "$work/log" | sed "s|$corpus/||; s/  */ /g" || true; } | sort)
wanted=$(printf '%s\n' '!! complains.replay' '!! ends-badly.replay' 'A new.out' 'M changed.out' \
    '?? orphan.out' | sort)
if [ "$listed" != "$wanted" ] || [ "$status" -ne 1 ] ||
    ! grep -qx "expected outputs: 2 written, 1 unchanged" "$work/log"; then
    echo "status $status, listed:"
    cat "$work/log"
    failed=1
fi
[ "$failed" -eq 0 ] && echo "the expected outputs written again, and what changed named"
exit "$failed"
