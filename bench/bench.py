#!/usr/bin/env python3
"""Whole-process benchmarks: the game against its anchors, measured in one run.

Every figure is measured several times, the game and its anchor (and a baseline game,
if given) taking turns, so a busy machine slows all of them alike. Each figure is
printed as median (min-max) with the ratio of the medians.

  menu pass       one main-menu turn (Rest at full health), output on a pseudo-terminal
                  and on a pipe, against the same turn with its clearing and key wait
                  as two shell spawns; per pass = (time of N passes - time of 0) / N
  terminal floor  the same turn on a pseudo-terminal against its floor, cat writing the
                  same bytes through one: with the answers from a file, and with them
                  typed on the terminal (key mode, the game in the foreground, its key
                  waits and its checks of the terminal's settings); with strace at hand,
                  the terminal requests (ioctl) of a pass as well
  load + save     start-up, load, save and quit at three roster sizes, against reading
                  the same bytes and writing them back with fsync, rename and fsync of
                  the folder; and the extra cost per MB (least squares over the sizes)
  start-up        spawn to the first prompt on a pseudo-terminal (the game's first key
                  wait), against a C++ hello-world's output, and against the floor of a
                  safe start (bench_start_floor: lock, pid, save read, a screen)
  peak memory     the largest roster's peak RSS above the empty game's, against the
                  file's size
  input           piped answers read per second: blank lines before the main menu's
                  answer, against cat reading the same file; per MB = (T(big) - T(empty))
  replay          the CPU time (user + system) of an instant replay of a 3,000-step game
                  against that of the piped game it recorded: rests and saves, and one
                  long fight

  bench.py --typing  types the intro on a pseudo-terminal (two minutes) and compares
                     its duration with the nominal one.
"""

import argparse
import fcntl
import os
import pty
import re
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import threading
import time

ITEMS_PER_HERO = 100
SIZES = (100, 1000, 10000)
GAME_PASSES = 20000
INPUT_MEGABYTES = 16
SHELL_PASSES = 40
# The figures, in the order they are measured, and the Bench method of each.
FIGURES = {"menu": "menu_passes", "floor": "terminal_floor", "input": "input_throughput",
           "start-up": "start_up", "replay": "replays", "save": "load_and_save",
           "reader": "reader_budgets"}
# The screen-reader mode's budgets: seconds of speech at 175 words a minute (words are
# what blanks part; a number is a word), for fixed sessions from a saved level-1 hero.
WORDS_PER_MINUTE = 175
READER_SAVE = ('"Ann" 0 100 1 0 5 10 6 5 35 14 0 -1 Empty 0 -1 0 0 0 0 ' +
               "-1 Empty 0 -1 0 0 0 -1 " * 4 + "\n\n\n")
# Seed 2's first trip is a fight with four goblins; seed 1's a store with 11 items.
READER_FIGHT = (2, "1\n" + "1\n0\n" * 4 + "2\n0\n")
READER_STORE = (1, "1\n1\n2\n3\n0\n")
READER_SHEET = (1, "4\n1\n3\n0\n")
# Passes of the terminal floor's runs, and of its count of terminal requests under strace.
FLOOR_PASSES = 20000
TRACED_PASSES = 200
# A terminal's answers to the game's first questions (its background, its attributes), as
# a dark terminal that answers at once gives them.
TERMINAL_ANSWERS = b"\x1b]11;rgb:0000/0000/0000\x1b\\\x1b[?1;2c"
ENV = dict(os.environ, TERM=os.environ.get("TERM") or "xterm")


class Program:
    def __init__(self, label, path):
        self.label = label
        self.path = os.path.abspath(path)


def drain(fd, kept=None):
    """Reads fd to its end (EOF, or EIO once a pty's other side is closed), keeping what
    it read in the bytearray `kept` if given."""
    try:
        while chunk := os.read(fd, 1 << 16):
            if kept is not None:
                kept.extend(chunk)
    except OSError:
        pass


def on_terminal(argv, cwd, stdin_path=None, typed=b"", kept=None, size=(24, 80),
                raw_output=False):
    """Runs argv to its end with its output on a new pseudo-terminal of `size` (rows,
    columns), as a terminal shows it (its bytes kept in `kept` if given). Its input is
    the file stdin_path; or, without one, the same terminal, which is then the program's
    controlling terminal with the program in the foreground, as in a player's shell:
    the terminal answers its first questions, and once its first prompt shows, `typed`
    is typed there (all of it at once, ahead of the program). With raw_output the
    terminal passes the program's bytes on as they are (no output processing). Returns the
    seconds from the spawn to the end, and the program's CPU seconds (user + system)."""
    master, slave = pty.openpty()
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", size[0], size[1], 0, 0))
    if raw_output:
        settings = termios.tcgetattr(slave)
        settings[1] &= ~termios.OPOST
        termios.tcsetattr(slave, termios.TCSANOW, settings)
    shown = bytearray() if kept is None else kept
    if stdin_path is None:
        start = time.perf_counter()
        process = subprocess.Popen(
            argv, cwd=cwd, stdin=slave, stdout=slave, stderr=subprocess.DEVNULL, env=ENV,
            start_new_session=True, preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
    else:
        with open(stdin_path, "rb") as stdin:
            start = time.perf_counter()
            process = subprocess.Popen(argv, cwd=cwd, stdin=stdin, stdout=slave,
                                       stderr=subprocess.DEVNULL, env=ENV)
    os.close(slave)
    typist = None
    if stdin_path is None:
        # The questions and the first prompt come before anything is typed: typed sooner,
        # the keys would be echoed by the terminal before the game takes it over.
        for marker, answer in ((b"\x1b[c", TERMINAL_ANSWERS), (b"Press any key", None)):
            while marker not in shown:
                chunk = os.read(master, 1 << 16)
                if not chunk:
                    sys.exit(f"{argv[0]} never printed {marker!r}")
                shown.extend(chunk)
            if answer:
                os.write(master, answer)
        if isinstance(typed, list):
            # Each (marker, keys): the keys are typed once the marker shows.
            cursor = 0
            for marker, keys in typed:
                while (found := shown.find(marker, cursor)) < 0:
                    chunk = os.read(master, 1 << 16)
                    if not chunk:
                        sys.exit(f"{argv[0]} never printed {marker!r}")
                    shown.extend(chunk)
                cursor = found + len(marker)
                os.write(master, keys)
        else:
            typist = threading.Thread(target=lambda: os.write(master, typed))
            typist.start()
    drain(master, shown)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if typist:
        typist.join()
    os.close(master)
    if process.returncode != 0:
        sys.exit(f"{argv[0]} failed with status {process.returncode}")
    return elapsed, usage.ru_utime + usage.ru_stime


def timed_run(argv, cwd, stdin_path, output="devnull", statuses=(0,)):
    """Runs argv to its end; returns (seconds, peak RSS in bytes, CPU seconds)."""
    with open(stdin_path, "rb") as stdin:
        master = slave = None
        if output == "pty":
            master, slave = pty.openpty()
            stdout = slave
        elif output == "pipe":
            stdout = subprocess.PIPE
        else:
            stdout = subprocess.DEVNULL
        start = time.perf_counter()
        process = subprocess.Popen(argv, cwd=cwd, stdin=stdin, stdout=stdout,
                                   stderr=subprocess.DEVNULL, env=ENV)
        reader = None
        if output == "pty":
            os.close(slave)
            reader = threading.Thread(target=drain, args=(master,))
        elif output == "pipe":
            reader = threading.Thread(target=drain, args=(process.stdout.fileno(),))
        if reader:
            reader.start()
        _, status, usage = os.wait4(process.pid, 0)
        elapsed = time.perf_counter() - start
        process.returncode = os.waitstatus_to_exitcode(status)
        if reader:
            reader.join()
        if master is not None:
            os.close(master)
        if process.stdout:
            process.stdout.close()
    if process.returncode not in statuses:
        sys.exit(f"{argv[0]} failed with status {process.returncode}")
    return elapsed, usage.ru_maxrss * 1024, usage.ru_utime + usage.ru_stime


def time_to_marker(argv, cwd, marker):
    """Seconds from the spawn to the marker on a pseudo-terminal, as a player sees it:
    input and output are the terminal, so the game shows its first prompt and waits for
    a key there. The program is then ended."""
    master, slave = pty.openpty()
    start = time.perf_counter()
    process = subprocess.Popen(argv, cwd=cwd, stdin=slave, stdout=slave,
                               stderr=subprocess.DEVNULL, env=ENV, start_new_session=True)
    os.close(slave)
    seen = b""
    elapsed = None
    try:
        while elapsed is None:
            chunk = os.read(master, 1 << 16)
            if not chunk:
                break
            seen = seen[-len(marker):] + chunk
            if marker in seen:
                elapsed = time.perf_counter() - start
    except OSError:
        pass
    process.terminate()
    drain(master)
    process.wait()
    os.close(master)
    if elapsed is None:
        sys.exit(f"{argv[0]} never printed {marker!r}")
    return elapsed


def write_file(path, text):
    with open(path, "w") as file:
        file.write(text)
    return path


def summary(values):
    return statistics.median(values), min(values), max(values)


def format_seconds(value):
    for unit, scale in (("s", 1), ("ms", 1e-3), ("µs", 1e-6)):
        if abs(value) >= scale:
            return f"{value / scale:.3g} {unit}"
    return f"{value / 1e-9:.3g} ns"


def format_bytes(value):
    for unit, scale in (("GB", 1e9), ("MB", 1e6), ("kB", 1e3)):
        if abs(value) >= scale:
            return f"{value / scale:.3g} {unit}"
    return f"{value:.0f} B"


def cell(values, formatter):
    median, low, high = summary(values)
    return f"{formatter(median)} ({formatter(low)}–{formatter(high)})"


def ratio_text(game, anchor, bigger_is_faster):
    ratio = statistics.median(anchor) / statistics.median(game) if bigger_is_faster else \
        statistics.median(game) / statistics.median(anchor)
    if bigger_is_faster:
        return f"{ratio:,.0f}× faster" if ratio >= 10 else f"{ratio:.2f}× faster"
    return f"{ratio:.2f}×"


def slope(xs, ys):
    """Least-squares slope of ys over xs."""
    mean_x, mean_y = statistics.fmean(xs), statistics.fmean(ys)
    return sum((x - mean_x) * (y - mean_y) for x, y in zip(xs, ys)) / \
        sum((x - mean_x) ** 2 for x in xs)


class Bench:
    def __init__(self, build, games, reps, sizes):
        self.build = os.path.abspath(build)
        self.games = games
        self.reps = reps
        self.sizes = sizes
        self.tools = os.path.join(self.build, "bench")
        # Save files go to the disk, where the game's saves go; not to a RAM folder.
        self.scratch = tempfile.mkdtemp(prefix="angelseal-bench-", dir=self.build)
        self.rows = []

    def tool(self, name):
        return os.path.join(self.tools, "bench_" + name)

    def folder(self, name):
        path = os.path.join(self.scratch, name)
        os.makedirs(path, exist_ok=True)
        return path

    def fresh_folder(self, name):
        shutil.rmtree(os.path.join(self.scratch, name), ignore_errors=True)
        return self.folder(name)

    def make_save(self, heroes, path):
        subprocess.run([self.tool("make_save"), str(heroes), str(ITEMS_PER_HERO), path],
                       check=True)
        return os.path.getsize(path)

    def row(self, figure, command, cells, anchor_cell, ratio):
        self.rows.append((figure, command, cells, anchor_cell, ratio))
        print(f"  measured: {figure}", file=sys.stderr)

    def menu_passes(self):
        folder = self.folder("menu")
        self.make_save(1, os.path.join(folder, "characters.txt"))
        many = write_file(os.path.join(self.scratch, "rest.in"), "3\n" * GAME_PASSES + "0\n")
        none = write_file(os.path.join(self.scratch, "quit.in"), "0\n")
        shell_many = write_file(os.path.join(self.scratch, "shell.in"),
                                "3\n" * SHELL_PASSES + "0\n")
        for output in ("pty", "pipe"):
            per_pass = {game.label: [] for game in self.games}
            shell = []
            for _ in range(self.reps):
                for game in self.games:
                    argv = [game.path, "--no-music"]
                    full = timed_run(argv, folder, many, output)[0]
                    empty = timed_run(argv, folder, none, output)[0]
                    per_pass[game.label].append((full - empty) / GAME_PASSES)
                full = timed_run([self.tool("shell_menu_pass")], folder, shell_many, output)[0]
                empty = timed_run([self.tool("shell_menu_pass")], folder, none, output)[0]
                shell.append((full - empty) / SHELL_PASSES)
            where = "a pseudo-terminal" if output == "pty" else "a pipe"
            self.row(f"menu pass (Rest), output on {where}",
                     f"angelseal --no-music < '3\\n'x{GAME_PASSES} '0\\n', (T(N) - T(0)) / N; "
                     f"anchor bench_shell_menu_pass (system(\"true\") + system(\"clear\")), "
                     f"{SHELL_PASSES} passes",
                     {label: cell(values, format_seconds) for label, values in per_pass.items()},
                     cell(shell, format_seconds),
                     {label: ratio_text(values, shell, True) for label, values in per_pass.items()})

    def terminal_floor(self):
        """The menu pass on a pseudo-terminal against cat writing the same bytes through
        one, each build against the bytes it wrote itself."""
        folder = self.folder("floor")
        self.make_save(1, os.path.join(folder, "characters.txt"))
        from_file = ("'3\\n'x{n} '0\\n' from a file",
                     lambda n: (write_file(os.path.join(self.scratch, f"floor{n}.in"),
                                           "3\n" * n + "0\n"), b""))
        typed_ahead = ("'\\r' + '3\\r' 'k' x{n} + '0\\r' 'k' typed ahead",
                       lambda n: (None, b"\r" + b"3\rk" * n + b"0\rk"))
        # Each key typed once the game waits for it: every wait checks the settings.
        typed_at_prompts = ("'3\\r' at each menu, 'k' at each key prompt",
                            lambda n: (None, [(b"Press any key", b"\r")] +
                                       [(b"Choice: ", b"3\r"), (b"Press any key", b"k")] * n +
                                       [(b"Choice: ", b"0\r"), (b"Press any key", b"k")]))
        no_window = (0, 0)
        window = (24, 80)
        setups = (
            ("answers from a file, a terminal without a window size (as above)", from_file,
             no_window),
            ("answers from a file, a 24x80 window", from_file, window),
            ("keys typed on a 24x80 window", typed_ahead, window),
        )
        for title, (how, answers), size in setups:
            runs = {n: answers(n) for n in (FLOOR_PASSES, 0)}
            written = {}
            for game in self.games:
                for n, (stdin_path, typed) in runs.items():
                    written[game.label, n] = self.bytes_written(game, folder, stdin_path, typed,
                                                                size)
            # Wall-clock time, and CPU time (what a busy machine disturbs least).
            per_pass = [{game.label: [] for game in self.games} for _ in range(2)]
            floor = [{game.label: [] for game in self.games} for _ in range(2)]
            for _ in range(self.reps):
                for game in self.games:
                    argv = [game.path, "--no-music"]
                    full, empty = (on_terminal(argv, folder, *runs[n], size=size)
                                   for n in (FLOOR_PASSES, 0))
                    cat_full, cat_empty = (
                        on_terminal(["cat", written[game.label, n]], folder, os.devnull,
                                    size=size)
                        for n in (FLOOR_PASSES, 0))
                    for kind in range(2):
                        per_pass[kind][game.label].append(
                            (full[kind] - empty[kind]) / FLOOR_PASSES)
                        floor[kind][game.label].append(
                            (cat_full[kind] - cat_empty[kind]) / FLOOR_PASSES)
            first = self.games[0].label
            for kind, measure in enumerate(("", ", CPU time")):
                self.row(f"menu pass (Rest) on a pseudo-terminal, {title}, against cat's "
                         f"floor{measure}",
                         f"angelseal --no-music, {how.format(n=FLOOR_PASSES)}, "
                         "(T(N) - T(0)) / N; anchor: cat writing the bytes the game wrote "
                         "(each build's own) to the same terminal",
                         {label: cell(values, format_seconds)
                          for label, values in per_pass[kind].items()},
                         cell(floor[kind][first], format_seconds),
                         {label: ratio_text(values, floor[kind][label], False) + " the floor"
                          for label, values in per_pass[kind].items()})
        if shutil.which("strace"):
            for title, (how, answers) in (("answers from a file", from_file),
                                          ("keys typed at each prompt", typed_at_prompts)):
                self.terminal_requests(title, how, folder, answers)

    def bytes_written(self, game, folder, stdin_path, typed, size):
        """A file of the bytes the game writes in a run, as it wrote them: the terminal
        leaves them as they are (no output processing) for this run, which is not timed."""
        shown = bytearray()
        on_terminal([game.path, "--no-music"], folder, stdin_path, typed, shown, size,
                    raw_output=True)
        path = os.path.join(self.scratch, f"written-{game.label}-{len(shown)}.out")
        with open(path, "wb") as file:
            file.write(shown)
        return path

    def terminal_requests(self, title, how, folder, answers):
        """The terminal requests (ioctl) of a pass, counted by strace."""
        def requests(argv, n):
            trace = os.path.join(self.scratch, "strace.txt")
            on_terminal(["strace", "-f", "-c", "-o", trace] + argv, folder, *answers(n))
            with open(trace) as file:
                found = re.search(r"^\s*\S+\s+\S+\s+\S+\s+(\d+)\s+(?:\d+\s+)?ioctl$",
                                  file.read(), re.MULTILINE)
            return int(found.group(1)) if found else 0

        counts = {game.label: (requests([game.path, "--no-music"], TRACED_PASSES) -
                               requests([game.path, "--no-music"], 0)) / TRACED_PASSES
                  for game in self.games}
        per_pass = lambda value: f"{value:.2f} a pass"
        self.row(f"terminal requests (ioctl) of a menu pass on a 24x80 window, {title}",
                 f"strace -f -c of angelseal --no-music, {how.format(n=TRACED_PASSES)}, minus "
                 "that of no pass; anchor: cat's (none)",
                 {label: per_pass(value) for label, value in counts.items()}, per_pass(0),
                 {label: per_pass(value) for label, value in counts.items()})

    def load_and_save(self):
        quit_in = write_file(os.path.join(self.scratch, "quit.in"), "0\n")
        save_in = write_file(os.path.join(self.scratch, "save.in"), "6\n0\n")
        empty_folder = self.folder("empty")
        self.make_save(1, os.path.join(empty_folder, "characters.txt"))
        folders, sizes = {}, {}
        for heroes in self.sizes:
            folders[heroes] = self.folder(f"roster{heroes}")
            sizes[heroes] = self.make_save(heroes, os.path.join(folders[heroes], "characters.txt"))
        game_times = {game.label: {heroes: [] for heroes in self.sizes} for game in self.games}
        game_peaks = {game.label: {heroes: [] for heroes in self.sizes} for game in self.games}
        empty_peaks = {game.label: [] for game in self.games}
        raw_times = {heroes: [] for heroes in self.sizes}
        for _ in range(self.reps):
            for game in self.games:
                empty_peaks[game.label].append(
                    timed_run([game.path, "--no-music"], empty_folder, quit_in)[1])
            for heroes in self.sizes:
                for game in self.games:
                    seconds, peak, _ = timed_run([game.path, "--no-music"], folders[heroes],
                                                     save_in)
                    game_times[game.label][heroes].append(seconds)
                    game_peaks[game.label][heroes].append(peak)
                raw_times[heroes].append(
                    timed_run([self.tool("raw_resave"), "characters.txt"], folders[heroes],
                              quit_in)[0])
        for heroes in self.sizes:
            times = game_times
            self.row(f"start-up + load + save + quit, {heroes:,} heroes × {ITEMS_PER_HERO} "
                     f"items ({format_bytes(sizes[heroes])})",
                     "angelseal --no-music < '6\\n0\\n' in the save's folder; anchor "
                     "bench_raw_resave characters.txt (read, write, fsync, rename, fsync folder)",
                     {label: cell(values[heroes], format_seconds) for label, values in times.items()},
                     cell(raw_times[heroes], format_seconds),
                     {label: ratio_text(values[heroes], raw_times[heroes], False) + " the raw cost"
                      for label, values in times.items()})
        megabytes = [sizes[heroes] / 1e6 for heroes in self.sizes]

        def slopes(per_size):
            return [slope(megabytes, [per_size[heroes][rep] for heroes in self.sizes])
                    for rep in range(self.reps)]

        raw_slopes = slopes(raw_times)
        game_slopes = {label: slopes(values) for label, values in game_times.items()}
        per_mb = lambda value: format_seconds(value) + "/MB"
        self.row("extra cost per MB of save (least squares over the sizes)",
                 "the load + save runs above",
                 {label: cell(values, per_mb) for label, values in game_slopes.items()},
                 cell(raw_slopes, per_mb),
                 {label: ratio_text(values, raw_slopes, False) for label, values in
                  game_slopes.items()})
        largest = self.sizes[-1]
        extra = {label: [peak - statistics.median(empty_peaks[label])
                         for peak in game_peaks[label][largest]] for label in game_peaks}
        file_size = [sizes[largest]] * self.reps
        self.row(f"peak memory above the empty game, {largest:,} heroes",
                 "ru_maxrss (wait4) of the load + save run minus that of a 1-hero game; "
                 "anchor: the file's size",
                 {label: cell(values, format_bytes) for label, values in extra.items()},
                 format_bytes(sizes[largest]),
                 {label: ratio_text(values, file_size, False) + " the file" for label, values in
                  extra.items()})

    def start_up(self):
        folder = self.folder("menu")
        # The start of a saved game; a first run would type its whole intro first.
        if not os.path.exists(os.path.join(folder, "characters.txt")):
            self.make_save(1, os.path.join(folder, "characters.txt"))
        for music in (True, False):
            times = {game.label: [] for game in self.games}
            hello = []
            floor = []
            for _ in range(self.reps * 10):
                for game in self.games:
                    argv = [game.path] + ([] if music else ["--no-music"])
                    times[game.label].append(
                        time_to_marker(argv, folder, b"Press any key"))
                hello.append(time_to_marker([self.tool("hello")], folder, b"hello"))
                floor.append(time_to_marker([self.tool("start_floor")], folder, b"Press any key"))
            self.row(f"start-up to the first prompt, music {'on' if music else 'off'}",
                     f"angelseal{'' if music else ' --no-music'} with a 1-hero save, on a "
                     "pseudo-terminal: spawn to \"Press any key\"; anchor bench_hello: spawn to "
                     "\"hello\"",
                     {label: cell(values, format_seconds) for label, values in times.items()},
                     cell(hello, format_seconds),
                     {label: ratio_text(values, hello, False) for label, values in times.items()})
            self.row(f"start-up against its floor, music {'on' if music else 'off'}",
                     "the same start; anchor bench_start_floor: lock made (no link followed), "
                     "flock, pid written, save read, a screen written, lock removed",
                     {label: cell(values, format_seconds) for label, values in times.items()},
                     cell(floor, format_seconds),
                     {label: ratio_text(values, floor, False) for label, values in times.items()})

    def input_throughput(self):
        folder = self.folder("input")
        self.make_save(1, os.path.join(folder, "characters.txt"))
        size = INPUT_MEGABYTES << 20
        big = os.path.join(self.scratch, "blank-lines.in")
        with open(big, "w") as file:
            file.write(" \n" * (size // 2) + "0\nk")
        empty = write_file(os.path.join(self.scratch, "quit-only.in"), "0\nk")
        rates = {game.label: [] for game in self.games}
        cat = []
        megabytes = os.path.getsize(big) / 1e6
        for _ in range(self.reps):
            for game in self.games:
                argv = [game.path, "--no-music"]
                full = timed_run(argv, folder, big)[0]
                none = timed_run(argv, folder, empty)[0]
                rates[game.label].append(megabytes / max(full - none, 1e-9))
            full = timed_run(["cat"], folder, big)[0]
            none = timed_run(["cat"], folder, empty)[0]
            cat.append(megabytes / max(full - none, 1e-9))
        per_second = lambda value: f"{value:.3g} MB/s"
        self.row(f"input throughput, {INPUT_MEGABYTES} MiB of piped answers",
                 f"angelseal --no-music < ' \\n'x{size // 2} '0\\n' 'k' at the main menu, "
                 "MB / (T(big) - T(quit only)); anchor: cat of the same file",
                 {label: cell(values, per_second) for label, values in rates.items()},
                 cell(cat, per_second),
                 {label: f"{statistics.median(values) / statistics.median(cat):.2g}× cat's rate"
                  for label, values in rates.items()})

    def replays(self):
        """An instant replay against the piped game it recorded, in CPU time: a game of
        rests and saves (each save flushed to the disk), and one long fight."""
        games = (
            ("rests and saves", "'Ann\\n' + '3\\n6\\n'x1500 + '0\\n'",
             "Ann\n" + "3\n6\n" * 1500 + "0\n", (0,)),
            ("a long fight", "'Ann\\n' + '1\\n'x3000, input ending mid-fight",
             "Ann\n" + "1\n" * 3000, (1,)),
        )
        for title, how, answers, statuses in games:
            answers_path = write_file(os.path.join(self.scratch, "replayed.in"), answers)
            records = {}
            for game in self.games:
                records[game.label] = os.path.join(self.scratch, f"{game.label}.replay")
                timed_run([game.path, "--no-music", "--seed", "11", "--record",
                           records[game.label]], self.fresh_folder("recorded"), answers_path,
                          statuses=statuses)
            played = {game.label: [] for game in self.games}
            replayed = {game.label: [] for game in self.games}
            for _ in range(self.reps):
                for game in self.games:
                    played[game.label].append(timed_run(
                        [game.path, "--no-music", "--seed", "11"], self.fresh_folder("played"),
                        answers_path, statuses=statuses)[2])
                    replayed[game.label].append(timed_run(
                        [game.path, "--no-music", "--replay", records[game.label],
                         "--replay-speed", "instant"], self.fresh_folder("played"), os.devnull)[2])
            labels = [game.label for game in self.games]
            self.row(f"instant replay vs the piped game it recorded, 3,000 steps of {title}, "
                     "CPU time",
                     f"angelseal --no-music --replay R --replay-speed instant; anchor: the piped "
                     f"game that recorded R, without recording (angelseal --seed 11 < {how}); "
                     "each build's ratio is against its own piped game",
                     {label: cell(replayed[label], format_seconds) for label in labels},
                     cell(played[labels[0]], format_seconds),
                     {label: ratio_text(replayed[label], played[label], False) + " its game's CPU"
                      for label in labels})

    def reader_session(self, game, seed, answers):
        folder = self.fresh_folder("reader")
        write_file(os.path.join(folder, "characters.txt"), READER_SAVE)
        done = subprocess.run([game.path, "--no-music", "--screen-reader", "--seed", str(seed)],
                              cwd=folder, input=answers.encode(), capture_output=True,
                              timeout=60, check=False)
        return done.stdout.decode("utf-8", "replace")

    def reader_budgets(self):
        def seconds(text):
            return len(text.split()) * 60 / WORDS_PER_MINUTE

        def between(text, start, end, nth=0):
            at = -1
            for _ in range(nth + 1):
                at = text.index(start, at + 1)
            return text[at:text.index(end, at + len(start)) + len(end)]

        figures = (
            ("main menu said in full", 10, READER_SHEET,
             lambda out: between(out, "Main menu,", "Choice:")),
            ("main menu back again", 4, READER_SHEET,
             lambda out: between(out, "Main menu,", "Choice:", 1)),
            ("a round against four foes", 15, READER_FIGHT,
             lambda out: between(out, "Your turn.", "Your turn.", 1)[:-len("Your turn.")]),
            ("the store's 11 items and its question", 35, READER_STORE,
             lambda out: between(out, "Do you wish to buy", "Choice:")),
            ("the character sheet", 20, READER_SHEET,
             lambda out: between(out, "Ann, level", "Press a key.")[:-len("Press a key.")]),
        )
        for title, budget, (seed, answers), said in figures:
            cells, ratios = {}, {}
            for game in self.games:
                text = said(self.reader_session(game, seed, answers))
                cells[game.label] = f"{len(text.split())} words, {seconds(text):.1f} s"
                ratios[game.label] = f"{seconds(text) / budget:.2f}x budget"
            self.row(f"screen reader: {title}",
                     f"--screen-reader --seed {seed}, words at {WORDS_PER_MINUTE} a minute",
                     cells, f"budget {budget} s", ratios)

    def report(self):
        labels = [game.label for game in self.games]
        print()
        for figure, command, cells, anchor_cell, ratios in self.rows:
            print(figure)
            print(f"    how: {command}")
            for label in labels:
                print(f"    {label:<10} {cells[label]:<36} ratio: {ratios[label]}")
            print(f"    {'anchor':<10} {anchor_cell}")
        print()
        header = "| figure | " + " | ".join(labels) + " | anchor | " + \
            " | ".join(f"ratio ({label})" for label in labels) + " |"
        print(header)
        print("|" + "---|" * (header.count("|") - 1))
        for figure, _, cells, anchor_cell, ratios in self.rows:
            print(f"| {figure} | " + " | ".join(cells[label] for label in labels) +
                  f" | {anchor_cell} | " + " | ".join(ratios[label] for label in labels) + " |")

    def close(self):
        shutil.rmtree(self.scratch, ignore_errors=True)


def typing_check(game, build):
    """Types the intro on a pseudo-terminal and compares its length with the nominal one."""
    # Paragraph lengths and totals of the intro; each character waits total / length ms.
    paragraphs = ((216, 20000), (301, 40000), (800, 60000))
    nominal = sum(length * (total // length) for length, total in paragraphs) / 1000
    folder = tempfile.mkdtemp(prefix="angelseal-typing-", dir=os.path.abspath(build))
    master, slave = pty.openpty()
    process = subprocess.Popen([game.path, "--no-music"], cwd=folder, stdin=slave, stdout=slave,
                               stderr=subprocess.DEVNULL, env=ENV, start_new_session=True)
    os.close(slave)
    seen, start, end = b"", None, None
    while end is None:
        chunk = os.read(master, 1 << 16)
        now = time.perf_counter()
        seen += chunk
        if start is None and b"\x1b[0;96m" in seen:
            start = now
        if b"Press any key" in seen:
            end = now
    process.kill()
    process.wait()
    os.close(master)
    shutil.rmtree(folder, ignore_errors=True)
    measured = end - start
    print(f"{game.label}: typed intro {measured:.3f} s, nominal {nominal:.3f} s, "
          f"off by {100 * (measured - nominal) / nominal:+.2f} %")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/bench",
                        help="the build folder holding angelseal and bench/bench_* tools")
    parser.add_argument("--baseline", help="another angelseal binary, measured alongside")
    parser.add_argument("--reps", type=int, default=5, help="runs of every figure")
    parser.add_argument("--sizes", type=int, nargs=3, default=SIZES, help="roster sizes")
    parser.add_argument("--typing", action="store_true", help="only the typed-intro check")
    parser.add_argument("--figures", nargs="+", default=list(FIGURES),
                        choices=list(FIGURES), help="the figures to measure (all of them)")
    arguments = parser.parse_args()
    games = [Program("game", os.path.join(arguments.build, "angelseal"))]
    if arguments.baseline:
        games.append(Program("baseline", arguments.baseline))
    if arguments.typing:
        for game in games:
            typing_check(game, arguments.build)
        return
    bench = Bench(arguments.build, games, arguments.reps, sorted(arguments.sizes))
    try:
        for figure in arguments.figures:
            getattr(bench, FIGURES[figure])()
        bench.report()
    finally:
        bench.close()


if __name__ == "__main__":
    main()
