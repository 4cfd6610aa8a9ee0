"""The Windows game in a console under wine: wine gives a program on a pseudo-terminal a
console of its own, as a double-click does. Keys are typed one at a time once the game
shows what it waits for. The window can be given a width (and a height), the game's standard output a
file, and the screen can be read as a terminal shows it (with pyte). A game that wine failed to start (it ended having shown nothing
but wine's own words) is started again, up to three starts, and each restart is counted
in the file ANGELSEAL_WINE_RESTARTS names."""
import fcntl, os, pty, re, select, struct, sys, termios, time


def visible(raw):
    # Wine draws the console with escapes, and blanks as "erase, then move right".
    text = re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]", b"", raw)
    return re.sub(rb"\s", b"", text).decode("latin1")


class NotStarted(Exception):
    pass


class WineConsole:
    def __init__(self, game, arguments, columns=None, output=None, rows=24):
        self.pid, self.terminal = pty.fork()
        if self.pid == 0:
            if columns:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
            if output:
                descriptor = os.open(output, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
                os.dup2(descriptor, 1)
            os.execvp("wine", ["wine", game, *arguments])
        self.seen = b""
        self.everything = b""

    def wait_for(self, words):
        """Reads until the words (blanks left out) are on the screen; raises NotStarted
        when wine ended having shown nothing of the game."""
        self.wait_until(lambda: words in visible(self.seen), repr(words))

    def wait_for_file(self, path, words, count=1):
        """Reads what the game draws until the file (its standard output) holds the words
        `count` times: wine's console waits while what it draws is not read."""
        def written():
            try:
                with open(path, "rb") as file:
                    return file.read().count(words) >= count
            except FileNotFoundError:
                return False
        self.wait_until(written, f"{words!r} in {path}")

    def wait_until(self, done, what):
        # A guard against a game that never gets there, not a pace the test depends on.
        deadline = time.monotonic() + 120
        while not done():
            if time.monotonic() > deadline:
                sys.exit(f"the game never showed {what}; it showed:\n{visible(self.seen)[-400:]}")
            ready, _, _ = select.select([self.terminal], [], [], 0.1)
            if ready:
                try:
                    read = os.read(self.terminal, 4096)
                    self.seen += read
                    self.everything += read
                except OSError:
                    _, status = os.waitpid(self.pid, 0)
                    shown = visible(re.sub(rb"wine: [^\n]*\n?", b"", self.seen))
                    if status != 0 and not shown:
                        raise NotStarted(f"status {os.waitstatus_to_exitcode(status)}")
                    sys.exit(f"the game ended before {what}:\n{visible(self.seen)[-400:]}")

    def screen(self, columns, rows=24):
        """The terminal's rows (trailing blanks cut) and its cursor (column, row), as a
        terminal of that size shows everything the game has drawn."""
        import pyte
        screen = pyte.Screen(columns, rows)
        pyte.ByteStream(screen).feed(self.everything)
        return [row.rstrip() for row in screen.display], (screen.cursor.x, screen.cursor.y)

    def still_running(self):
        return os.waitpid(self.pid, os.WNOHANG) == (0, 0)

    def type(self, key):
        self.seen = b""
        os.write(self.terminal, key)

    def exit_status(self):
        """Reads the rest of the game's output and returns its exit status."""
        while True:
            try:
                read = os.read(self.terminal, 4096)
            except OSError:
                break
            if not read:
                break
            self.everything += read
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
