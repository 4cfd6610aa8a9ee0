#!/usr/bin/env bash
# What a player types at the Windows game's prompts, in a console window 40 columns wide
# under wine, as the terminal behind wine's console shows it, typed one key at a time:
# a name longer than the window, edited back over the window's edge, shows as the game
# saves it; a dozen empty Enters at the main menu leave its prompt where it is, and the
# menu in view; names in every script show in the game's own lines as they were typed.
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
import re, sys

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
# Heroes named in Latin letters, in CJK characters and with an emoji, as the player typed
# them: the game's own lines (the main menu, the character sheet) show each name as the
# console showed it being typed, and as the name itself wherever the terminal can draw
# it. (Wine draws a character beyond the first plane, the two halves of its surrogate
# pair, as two replacement characters, the echo of typing as much as the game's lines.)
NAMES = ["Zo\u00eb \u00d1and\u00fa", "\u674e\u5c0f\u9f8d", "Ann \U0001f600"]
# Wide enough for the main menu's line, tall enough for the whole character sheet.
WIDE, TALL = 60, 40

def row_with(rows, start):
    return next((row for row in rows if row.startswith(start)), None)

def shown_names(game):
    console = WineConsole(game, ["--no-music"], columns=WIDE, rows=TALL)
    to_main_menu(console)
    shown = []
    # Each name from the main menu's prompt back to it.
    for name in NAMES:
        for key in b"5\r":
            console.type(bytes([key]))
        console.wait_for("EnteranamefortheCharacter:")
        for character in name:
            console.type(character.encode())
        console.type(b"\r")
        console.wait_for("Gamehasbeensaved")
        echo = row_with(console.screen(WIDE, TALL)[0], PROMPT.rstrip())
        console.type(b" ")
        console.wait_for("-Choice:")
        menu = row_with(console.screen(WIDE, TALL)[0], "-- Current Character:")
        for key in b"4\r":
            console.type(bytes([key]))
        console.wait_for("Pressanykeytocontinue")
        console.type(b" ")
        console.wait_for("-Choice:")
        for key in b"1\r":
            console.type(bytes([key]))
        console.wait_for("Pressanykeytocontinue")
        sheet = row_with(console.screen(WIDE, TALL)[0], "- Name:")
        console.type(b" ")
        console.wait_for("-Choice:")
        for key in b"3\r":
            console.type(bytes([key]))
        console.wait_for("Pressanykeytocontinue")
        console.type(b" ")
        console.wait_for("-Choice:")
        shown.append((echo, menu, sheet))
    for key in b"0\r":
        console.type(bytes([key]))
    console.wait_for("Thankyouforplaying")
    console.type(b" ")
    return shown, console.exit_status()

shown, status = with_restarts(game, shown_names)
for name, (echo, menu, sheet) in zip(NAMES, shown):
    typed = echo[len(PROMPT):] if echo else echo
    if all(ord(character) < 0x10000 for character in name):
        check(f"{name!r} as its typing showed", typed, name)
    menu_name = re.sub(r" \(Num\): (\d+) / (\d+) --$", "", menu or "")
    check(f"{name!r} in the main menu", menu_name, f"-- Current Character: {typed}")
    check(f"{name!r} on the character sheet", sheet, f"- Name: {typed}")
with open("characters.txt", encoding="utf-8") as save:
    saved = save.read()
check("the names saved", [name in saved for name in NAMES], [True] * len(NAMES))
check("the exit status", status, 0)
sys.exit(1 if failed else 0)
PYTHON
