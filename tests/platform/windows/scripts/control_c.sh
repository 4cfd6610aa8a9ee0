#!/usr/bin/env bash
# Ctrl-C ends the Windows game with status 130, as the README says, at a line prompt
# and at a key wait, and leaves no lock file behind. The game runs in a console (wine gives one to a program on a
# pseudo-terminal) and the keys are typed one at a time once the game waits for them.
# Like wine-start.sh, a game that wine failed to start (it ended having shown nothing but
# wine's own words) is started again, up to three starts, and counted.
set -euo pipefail
game=$1
start=$(dirname "$0")/wine-start.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
printf 'Ann\n0\n' | "$start" "$game" --no-music >/dev/null
python3 - "$game" <<'PYTHON'
import os, pty, re, select, sys, time

game = sys.argv[1]

def visible(raw):
    # Wine draws the console with escapes, and blanks as "erase, then move right".
    text = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", raw)
    return re.sub(rb"\s", b"", text).decode("latin1")

class NotStarted(Exception):
    pass

def play(keys_before_ctrl_c):
    for attempt in (1, 2, 3):
        try:
            return play_once(keys_before_ctrl_c)
        except NotStarted as failure:
            note = f"wine did not start {game} ({failure}): starting it again"
            print(note, file=sys.stderr)
            restarts = os.environ.get("ANGELSEAL_WINE_RESTARTS")
            if restarts:
                with open(restarts, "a") as log:
                    print(note, file=log)
    sys.exit("wine did not start the game three times")

def play_once(keys_before_ctrl_c):
    pid, terminal = pty.fork()
    if pid == 0:
        os.execvp("wine", ["wine", game, "--no-music"])
    seen = b""
    def wait_for(words):
        nonlocal seen
        # A guard against a game that never gets there, not a pace the test depends on.
        deadline = time.monotonic() + 120
        while words not in visible(seen):
            if time.monotonic() > deadline:
                sys.exit(f"the game never showed {words!r}; it showed:\n{visible(seen)[-400:]}")
            ready, _, _ = select.select([terminal], [], [], 1)
            if ready:
                try:
                    seen += os.read(terminal, 4096)
                except OSError:
                    _, status = os.waitpid(pid, 0)
                    shown = visible(re.sub(rb"wine: [^\n]*\n?", b"", seen))
                    if status != 0 and not shown:
                        raise NotStarted(f"status {os.waitstatus_to_exitcode(status)}")
                    sys.exit(f"the game ended before {words!r}:\n{visible(seen)[-400:]}")
    for key, words in keys_before_ctrl_c:
        wait_for(words)
        seen = b""
        os.write(terminal, key)
    os.write(terminal, b"\x03")
    while True:
        try:
            if not os.read(terminal, 4096):
                break
        except OSError:
            break
    _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status)

failed = False
for where, keys in [
    ("at the key wait after loading", [(b"\x03"[:0], "Pressanykeytocontinue")]),
    ("at the main menu's prompt", [(b" ", "Pressanykeytocontinue"), (b"", "-Choice:")]),
]:
    status = play(keys)
    lock_left = os.path.exists("characters.txt.lock")
    print(f"Ctrl-C {where}: status {status}" + (", the lock file left behind" if lock_left else ""))
    failed = failed or status != 130 or lock_left
sys.exit(1 if failed else 0)
PYTHON
