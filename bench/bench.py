#!/usr/bin/env python3
"""Whole-process benchmarks: the game against its anchors, measured in one run.

Every figure is measured several times, the game and its anchor (and a baseline game,
if given) taking turns, so a busy machine slows all of them alike. Each figure is
printed as median (min-max) with the ratio of the medians.

  menu pass       one main-menu turn (Rest at full health), output on a pseudo-terminal
                  and on a pipe, against the same turn with its clearing and key wait
                  as two shell spawns; per pass = (time of N passes - time of 0) / N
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
import os
import pty
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ITEMS_PER_HERO = 100
SIZES = (100, 1000, 10000)
GAME_PASSES = 20000
INPUT_MEGABYTES = 16
SHELL_PASSES = 40
# The figures, in the order they are measured, and the Bench method of each.
FIGURES = {"menu": "menu_passes", "input": "input_throughput", "start-up": "start_up",
           "replay": "replays", "save": "load_and_save"}
ENV = dict(os.environ, TERM=os.environ.get("TERM") or "xterm")


class Program:
    def __init__(self, label, path):
        self.label = label
        self.path = os.path.abspath(path)


def drain(fd):
    """Reads fd to its end (EOF, or EIO once a pty's other side is closed)."""
    try:
        while os.read(fd, 1 << 16):
            pass
    except OSError:
        pass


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
