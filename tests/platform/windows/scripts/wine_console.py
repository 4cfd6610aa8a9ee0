"""The Windows game in a console under wine: wine gives a program on a pseudo-terminal a
console of its own, as a double-click does. Keys are typed one at a time once the game
shows what it waits for. A game that wine failed to start (it ended having shown nothing
but wine's own words) is started again, up to three starts, and each restart is counted
in the file ANGELSEAL_WINE_RESTARTS names."""
import os, pty, re, select, sys, time


def visible(raw):
    # Wine draws the console with escapes, and blanks as "erase, then move right".
    text = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", raw)
    return re.sub(rb"\s", b"", text).decode("latin1")


class NotStarted(Exception):
    pass


class WineConsole:
    def __init__(self, game, arguments):
        self.pid, self.terminal = pty.fork()
        if self.pid == 0:
            os.execvp("wine", ["wine", game, *arguments])
        self.seen = b""

    def wait_for(self, words):
        """Reads until the words (blanks left out) are on the screen; raises NotStarted
        when wine ended having shown nothing of the game."""
        # A guard against a game that never gets there, not a pace the test depends on.
        deadline = time.monotonic() + 120
        while words not in visible(self.seen):
            if time.monotonic() > deadline:
                sys.exit(f"the game never showed {words!r}; it showed:\n{visible(self.seen)[-400:]}")
            ready, _, _ = select.select([self.terminal], [], [], 1)
            if ready:
                try:
                    self.seen += os.read(self.terminal, 4096)
                except OSError:
                    _, status = os.waitpid(self.pid, 0)
                    shown = visible(re.sub(rb"wine: [^\n]*\n?", b"", self.seen))
                    if status != 0 and not shown:
                        raise NotStarted(f"status {os.waitstatus_to_exitcode(status)}")
                    sys.exit(f"the game ended before {words!r}:\n{visible(self.seen)[-400:]}")

    def still_running(self):
        return os.waitpid(self.pid, os.WNOHANG) == (0, 0)

    def type(self, key):
        self.seen = b""
        os.write(self.terminal, key)

    def exit_status(self):
        """Reads the rest of the game's output and returns its exit status."""
        while True:
            try:
                if not os.read(self.terminal, 4096):
                    break
            except OSError:
                break
        _, status = os.waitpid(self.pid, 0)
        return os.waitstatus_to_exitcode(status)


def with_restarts(game, play):
    """play(game) with wine's failed starts retried, up to three starts."""
    for attempt in (1, 2, 3):
        try:
            return play(game)
        except NotStarted as failure:
            note = f"wine did not start {game} ({failure}): starting it again"
            print(note, file=sys.stderr)
            restarts = os.environ.get("ANGELSEAL_WINE_RESTARTS")
            if restarts:
                with open(restarts, "a") as log:
                    print(note, file=log)
    sys.exit("wine did not start the game three times")
