#!/usr/bin/env bash
# A game started in a console window of its own (a double-click; under wine, a program
# on a pseudo-terminal) that is refused at start, here by a damaged save, keeps its
# message on the screen: it asks for a key and ends, with the refusal's status, only
# once a key is pressed. Started from a pipe, the same refusal ends at once, without
# asking. Like control_c.sh, a game that wine failed to start (it ended having shown
# nothing but wine's own words) is started again, up to three starts, and counted.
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

python3 - "$game" <<'PYTHON'
import os, pty, re, select, sys, time

game = sys.argv[1]

def visible(raw):
    # Wine draws the console with escapes, and blanks as "erase, then move right".
    text = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", raw)
    return re.sub(rb"\s", b"", text).decode("latin1")

class NotStarted(Exception):
    pass

def refused_once():
    pid, terminal = pty.fork()
    if pid == 0:
        os.execvp("wine", ["wine", game, "--no-music"])
    seen = b""
    # A guard against a game that never gets there, not a pace the test depends on.
    deadline = time.monotonic() + 120
    while "Pressanykeytoclosethiswindow." not in visible(seen):
        if time.monotonic() > deadline:
            sys.exit(f"the game never asked for a key; it showed:\n{visible(seen)[-400:]}")
        ready, _, _ = select.select([terminal], [], [], 1)
        if ready:
            try:
                seen += os.read(terminal, 4096)
            except OSError:
                _, status = os.waitpid(pid, 0)
                shown = visible(re.sub(rb"wine: [^\n]*\n?", b"", seen))
                if status != 0 and not shown:
                    raise NotStarted(f"status {os.waitstatus_to_exitcode(status)}")
                sys.exit(f"the game ended without asking for a key:\n{visible(seen)[-400:]}")
    if "isdamagedatline1" not in visible(seen):
        sys.exit(f"the refusal was not on the screen:\n{visible(seen)[-400:]}")
    # Asking, it is still there: nothing but the key ends it.
    if os.waitpid(pid, os.WNOHANG) != (0, 0):
        sys.exit("the game ended before a key was pressed")
    os.write(terminal, b"x")
    while True:
        try:
            if not os.read(terminal, 4096):
                break
        except OSError:
            break
    _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status)

for attempt in (1, 2, 3):
    try:
        status = refused_once()
        break
    except NotStarted as failure:
        note = f"wine did not start {game} ({failure}): starting it again"
        print(note, file=sys.stderr)
        restarts = os.environ.get("ANGELSEAL_WINE_RESTARTS")
        if restarts:
            with open(restarts, "a") as log:
                print(note, file=log)
else:
    sys.exit("wine did not start the game three times")
print(f"in a console of its own: refused, asked for a key, ended with status {status} after it")
sys.exit(0 if status == 1 else 1)
PYTHON
