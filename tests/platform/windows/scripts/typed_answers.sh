#!/usr/bin/env bash
# What a player types at the Windows game's prompts, in a console window 40 columns wide
# under wine, as the terminal behind wine's console shows it, typed one key at a time:
# a name longer than the window, edited back over the window's edge, shows as the game
# saves it; a dozen empty Enters at the main menu leave its prompt where it is, and the
# menu in view.
# A game that wine failed to start is started again (wine_console.py).
set -euo pipefail
game=$1
scripts=$(cd "$(dirname "$0")" && pwd)
start=$scripts/wine-start.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'Ann\n0\n' | "$start" "$game" --no-music >/dev/null
# Debian's python, with its pyte (tools/ensure-windows-deps.sh).
python=python3
if [ -x /usr/bin/python3 ]; then
    python=/usr/bin/python3
fi
"$python" - "$game" "$scripts" <<'PYTHON'
import sys

game = sys.argv[1]
sys.path.insert(0, sys.argv[2])
from wine_console import WineConsole, with_restarts

COLUMNS = 40
PROMPT = "Enter a name for the Character: "
letters = ("abcdefghijklmnopqrstuvwxyz" * 3)[:60]
HOME, END, LEFT, BACKSPACE = b"\x1b[H", b"\x1b[F", b"\x1b[D", b"\x7f"

def to_main_menu(console):
    console.wait_for("Pressanykeytocontinue")
    console.type(b" ")
    console.wait_for("-Choice:")

def quit_game(console):
    console.type(b" ")
    console.wait_for("-Choice:")
    for key in b"0\r":
        console.type(bytes([key]))
    console.wait_for("Thankyouforplaying")
    console.type(b" ")
    return console.exit_status()

def rows_from(rows, start):
    at = next((index for index, row in enumerate(rows) if row.startswith(start)), None)
    return rows[at:] if at is not None else []

failed = False

def check(what, seen, expected):
    global failed
    if seen != expected:
        failed = True
        print(f"{what}:\n  expected {expected!r}\n  seen     {seen!r}")

# A new hero's name, 60 letters, then Home, X, End, Left, Backspace, Y.
def long_name(game):
    console = WineConsole(game, ["--no-music"], columns=COLUMNS)
    to_main_menu(console)
    for key in b"5\r":
        console.type(bytes([key]))
    console.wait_for("EnteranamefortheCharacter:")
    for key in [bytes([letter]) for letter in letters.encode()] + [HOME, b"X", END, LEFT, BACKSPACE, b"Y"]:
        console.type(key)
    console.type(b"\r")
    console.wait_for("Gamehasbeensaved")
    rows, _ = console.screen(COLUMNS)
    return rows, quit_game(console)

rows, status = with_restarts(game, long_name)
name = "X" + letters[:-2] + "Y" + letters[-1]
shown = PROMPT + name
check("the name's rows", rows_from(rows, PROMPT)[:4],
      [shown[:40], shown[40:80], shown[80:], ""])
with open("characters.txt", encoding="utf-8") as save:
    names = [line.split(" ")[0] for line in save if line.strip()]
check("the names saved", names[-1:], [name])
check("the exit status", status, 0)

# A dozen empty Enters at the main menu's prompt, then 0, which shows where the prompt is.
def empty_lines(game):
    console = WineConsole(game, ["--no-music"], columns=COLUMNS)
    to_main_menu(console)
    for _ in range(12):
        console.type(b"\r")
    console.type(b"0")
    console.wait_for("0")
    screen = console.screen(COLUMNS)
    console.type(b"\r")
    console.wait_for("Thankyouforplaying")
    console.type(b" ")
    return screen, console.exit_status()

(rows, cursor), status = with_restarts(game, empty_lines)
check("the main menu's last rows", rows_from(rows, "- (0) Quit")[:3], ["- (0) Quit", " - Choice: 0", ""])
check("the main menu's first row", rows_from(rows, "~~~ Main Menu ~~~")[:1], ["~~~ Main Menu ~~~"])
check("the cursor's column", cursor[0], len(" - Choice: 0"))
check("the exit status", status, 0)
sys.exit(1 if failed else 0)
PYTHON
