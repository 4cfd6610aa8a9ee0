#!/usr/bin/env bash
# The keys a player presses during the story of a first start, in a console window under
# wine (a program on a pseudo-terminal), as on a terminal: the console takes keys from
# the start, so a key is never echoed into the story, it hurries the story to its end
# and answers the wait after it; the name typed next is the hero's whole name. A game
# that wine failed to start is started again (wine_console.py).
set -euo pipefail
game=$1
scripts=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Debian's python, with its pyte (tools/ensure-windows-deps.sh).
python=python3
if [ -x /usr/bin/python3 ]; then
    python=/usr/bin/python3
fi
"$python" - "$game" "$scripts" <<'PYTHON'
import os, sys

game = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from wine_console import WineConsole, with_restarts

COLUMNS = 60
PROMPT = "Enter a name for the Character:"
failed = False

def check(what, seen, expected):
    global failed
    if seen != expected:
        failed = True
        print(f"{what}:\n  expected {expected!r}\n  seen     {seen!r}")

# (what, the key pressed while the story is being typed): a letter the story never shows,
# and Enter, which must not reach the name prompt as an empty name.
KEYS = [("a letter", b"#"), ("Enter", b"\r")]

def first_start(key):
    def play(game):
        for leftover in ("characters.txt",):
            if os.path.exists(leftover):
                os.remove(leftover)
        console = WineConsole(game, ["--no-music"], columns=COLUMNS)
        console.wait_for("~1~Thestorybegins")
        console.type(key)
        # Hurried, the story ends at once and the key answers its wait: the name prompt
        # comes without another key.
        console.wait_for(PROMPT.replace(" ", ""))
        rows, _ = console.screen(COLUMNS)
        drawn = console.everything
        for letter in b"Bob\r":
            console.type(bytes([letter]))
        console.wait_for("Gamehasbeensaved")
        console.type(b" ")
        console.wait_for("-Choice:")
        for letter in b"0\r":
            console.type(bytes([letter]))
        console.wait_for("Thankyouforplaying")
        console.type(b" ")
        return rows, drawn, console.exit_status()
    return play

for what, key in KEYS:
    rows, drawn, status = with_restarts(game, first_start(key))
    shown = [row for row in rows if row]
    check(f"{what}: the screen at the name prompt", shown[:1], [PROMPT])
    check(f"{what}: what else the screen shows there", shown[1:], [])
    if key != b"\r":
        check(f"{what}: the key echoed into the story", key in drawn, False)
    with open("characters.txt", encoding="utf-8") as save:
        names = [line.split(" ")[0] for line in save if line.strip()]
    check(f"{what}: the names saved", names, ["Bob"])
    check(f"{what}: the exit status", status, 0)
sys.exit(1 if failed else 0)
PYTHON
