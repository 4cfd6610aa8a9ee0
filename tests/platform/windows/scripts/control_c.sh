#!/usr/bin/env bash
# Ctrl-C ends the Windows game with status 130, as the README says, at a line prompt
# and at a key wait, and leaves no lock file behind. The game runs in a console of its own
# and the keys are typed one at a time once the game waits for them.
# A game that wine failed to start is started again (wine_console.py).
set -euo pipefail
game=$1
scripts=$(cd "$(dirname "$0")" && pwd)
start=$scripts/wine-start.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'Ann\n0\n' | "$start" "$game" --no-music >/dev/null
python3 - "$game" "$scripts" <<'PYTHON'
import os, sys

game = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from wine_console import WineConsole, with_restarts

def play(keys_before_ctrl_c):
    def once(game):
        console = WineConsole(game, ["--no-music"])
        for key, words in keys_before_ctrl_c:
            console.wait_for(words)
            console.type(key)
        console.type(b"\x03")
        return console.exit_status()
    return with_restarts(game, once)

failed = False
for where, keys in [
    ("at the key wait after loading", [(b"", "Pressanykeytocontinue")]),
    ("at the main menu's prompt", [(b" ", "Pressanykeytocontinue"), (b"", "-Choice:")]),
]:
    status = play(keys)
    lock_left = os.path.exists("characters.txt.lock")
    print(f"Ctrl-C {where}: status {status}" + (", the lock file left behind" if lock_left else ""))
    failed = failed or status != 130 or lock_left
sys.exit(1 if failed else 0)
PYTHON
