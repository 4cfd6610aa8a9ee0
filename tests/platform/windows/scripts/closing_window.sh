#!/usr/bin/env bash
# A game started in a console window of its own (a double-click; under wine, a program
# on a pseudo-terminal) that is refused at start, here by a damaged save, keeps its
# message on the screen: it asks for a key and ends, with the refusal's status, only
# once a key is pressed. Started from a pipe, the same refusal ends at once, without
# asking. A game that wine failed to start is started again (wine_console.py).
set -euo pipefail
game=$1
start=$(cd "$(dirname "$0")" && pwd)/wine-start.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'damaged\n' >characters.txt

status=0
"$start" "$game" --no-music </dev/null >/dev/null 2>piped.err || status=$?
grep -q 'is damaged at line 1' piped.err || { echo "FAILED: piped, no refusal:"; cat piped.err; exit 1; }
if grep -q 'Press any key to close this window' piped.err || [ "$status" -ne 1 ]; then
    echo "FAILED: piped, the refusal asked for a key or ended with $status:"
    cat piped.err
    exit 1
fi
echo "piped: refused with status 1, at once"

python3 - "$game" "$(dirname "$start")" <<'PYTHON'
import sys

game = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from wine_console import WineConsole, visible, with_restarts

def refused_once(game):
    console = WineConsole(game, ["--no-music"])
    console.wait_for("Pressanykeytoclosethiswindow.")
    if "isdamagedatline1" not in visible(console.seen):
        sys.exit(f"the refusal was not on the screen:\n{visible(console.seen)[-400:]}")
    # Asking, it is still there: nothing but the key ends it.
    if not console.still_running():
        sys.exit("the game ended before a key was pressed")
    console.type(b"x")
    return console.exit_status()

status = with_restarts(game, refused_once)
print(f"in a console of its own: refused, asked for a key, ended with status {status} after it")
sys.exit(0 if status == 1 else 1)
PYTHON
