#!/usr/bin/env python3
"""Plays two builds of the game on the same inputs and compares what they leave, byte
for byte (tools/compare-builds.sh builds them; this plays and compares).

Every run starts in an empty folder of its own, with the same environment for both
builds (HOME and TMPDIR are folders of the run's own), reads its answers from a file
(a file is always readable, so a recording's hurried texts are the same in every run)
and writes to pipes. A run leaves its standard output, its standard error, its exit
status and every file it wrote in its folder, home or temporary folder (the save
characters.txt, a --record file); all of them are compared.

The groups:
  replays      every NAME.replay of the corpus, played at --replay-speed instant;
  play-through the play-through script at seeds 1, 24 and 4294967295, from no save;
  streams      random answer streams (numbers in and out of the menus' ranges,
               blanks, letters, names, escapes) at five seeds: each played as it is,
               played again with --record, and that recording played at instant by
               the build that made it.

Prints one line a group and the first difference found; the status is 1 on any
difference.
"""

import argparse
import concurrent.futures
import difflib
import os
import random
import shutil
import subprocess
import sys
import time
from pathlib import Path

PLAYTHROUGH_SEEDS = [1, 24, 4294967295]
STREAM_SEEDS = [1, 2, 24, 31337, 4294967295]
STREAM_COUNT = 12
STREAM_ANSWERS = 400
# A run that has not ended by then is stopped; its status reads "timeout".
RUN_SECONDS = 120

NAMES = ["Ann", "Bob", "Zo\u00eb \u00d1and\u00fa \u674e", "\U0001f642", "x" * 70, "N" * 101,
         "  spaced  name ", "O'Neil-\u00c9", "Abc"]
OUT_OF_RANGE = ["-1", "10", "12", "42", "100", "99999999999999999999", "4294967296",
                "-2147483649", "+3", " 2", "4 ", "07", "3x", "1.5", "0x1", "\u0661"]
BLANKS = ["", "", " ", "   "]
WORDS = ["a", "q", "yes", "No", "quit", "\u00e9", "\t", "\\", "%s%n", "\x1b[A"]
# What the menus take most: low numbers, 1 (exploring, attacking) most of all.
IN_RANGE = [1, 1, 1, 2, 2, 3, 3, 4, 5, 6, 7, 8, 9]


def answer_stream(number):
    """The answers of stream `number`: the same lines on every machine and every run.

    The streams differ in the name they give the first hero, in how often they answer 0
    (which quits at the main menu, so some end early and some use all their answers) and
    in how many answers are mistyped.
    """
    draws = random.Random(0x5EA1000 + number)
    quit_share = (0.008, 0.015, 0.03)[number % 3]
    odd_share = (0.1, 0.25, 0.45)[number // 3 % 3]
    # The first answer names the first hero: each of the names is some stream's.
    lines = [NAMES[number % len(NAMES)]]
    while len(lines) < STREAM_ANSWERS:
        roll = draws.random()
        if roll < quit_share:
            lines.append("0")
        elif roll < quit_share + odd_share:
            kind = draws.random()
            if kind < 0.35:
                lines.append(draws.choice(OUT_OF_RANGE))
            elif kind < 0.55:
                lines.append(draws.choice(BLANKS))
            elif kind < 0.8:
                lines.append(draws.choice(WORDS))
            else:
                lines.append(draws.choice(NAMES))
        else:
            lines.append(str(draws.choice(IN_RANGE)))
    return "".join(line + "\n" for line in lines).encode("utf-8")


class Run:
    """One game of one build: its arguments, its answers, and what it left."""

    def __init__(self, folder, game, arguments, answers):
        self.folder = folder
        self.game = game
        self.arguments = arguments
        self.answers = answers
        self.left = {}
        self.recorded = None  # the run whose recording this one plays

    def play(self):
        shutil.rmtree(self.folder, ignore_errors=True)
        for part in ("play", "home", "tmp"):
            (self.folder / part).mkdir(parents=True)
        environment = {
            "PATH": "/usr/bin:/bin",
            "HOME": str(self.folder / "home"),
            "TMPDIR": str(self.folder / "tmp"),
            "LANG": "C.UTF-8",
            "TERM": "xterm-256color",
        }
        with open(self.answers, "rb") as answers:
            try:
                done = subprocess.run([self.game] + self.arguments, cwd=self.folder / "play",
                                      env=environment, stdin=answers, capture_output=True,
                                      timeout=RUN_SECONDS)
                status, out, err = str(done.returncode), done.stdout, done.stderr
            except subprocess.TimeoutExpired as stopped:
                status, out, err = "timeout", stopped.stdout or b"", stopped.stderr or b""
        self.left = {"standard output": out, "standard error": err,
                     "exit status": (status + "\n").encode()}
        # Kept beside the run's folders for a look after `compare-builds.sh --keep`.
        for name, file in (("standard output", "stdout"), ("standard error", "stderr"),
                           ("exit status", "status")):
            (self.folder / file).write_bytes(self.left[name])
        for part in ("play", "home", "tmp"):
            for path in sorted((self.folder / part).rglob("*")):
                if path.is_file() or path.is_symlink():
                    self.left[str(path.relative_to(self.folder))] = path.read_bytes()
        return self

    def status(self):
        return self.left["exit status"].decode().strip()


def first_difference(a, b):
    """The name of the first thing two runs left differently, or None."""
    for name in sorted(set(a.left) | set(b.left), key=lambda n: (n not in a.left, n)):
        if a.left.get(name) != b.left.get(name):
            return name
    return None


def show_difference(case, a, b, name):
    print(f"first difference: {case}, {name}")
    print(f"  A: {a.game} {' '.join(a.arguments)} < {a.answers}")
    print(f"  B: {b.game} {' '.join(b.arguments)} < {b.answers}")
    left_a, left_b = a.left.get(name), b.left.get(name)
    if left_a is None or left_b is None:
        print(f"  only {'B' if left_a is None else 'A'} left {name}")
        return
    at = next((i for i, (x, y) in enumerate(zip(left_a, left_b)) if x != y),
              min(len(left_a), len(left_b)))
    print(f"  {len(left_a)} bytes against {len(left_b)}; they part at byte {at}")
    lines_a = left_a.decode("utf-8", "backslashreplace").splitlines(keepends=True)
    lines_b = left_b.decode("utf-8", "backslashreplace").splitlines(keepends=True)
    diff = list(difflib.unified_diff(lines_a, lines_b, "A/" + name, "B/" + name, n=2))
    for line in diff[:60]:
        # Line ends and other invisible bytes shown as escapes, so a changed blank shows.
        body = line[1:] if line[:1] in "+- " and not line.startswith(("+++", "---")) else None
        if body is None:
            print(line.rstrip("\n"))
        else:
            print(line[0] + repr(body)[1:-1])
    if len(diff) > 60:
        print(f"  ... {len(diff) - 60} more lines of diff")


class Group:
    def __init__(self, name, description):
        self.name = name
        self.description = description
        self.cases = []  # (case name, run of A, run of B)


def play_all(groups, jobs):
    runs = [run for group in groups for _, a, b in group.cases for run in (a, b)]
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        list(pool.map(Run.play, runs))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("game_a")
    parser.add_argument("game_b")
    parser.add_argument("--work", required=True, help="a scratch folder for the runs")
    parser.add_argument("--corpus", required=True, help="the folder of NAME.replay files")
    parser.add_argument("--playthrough", required=True, help="the play-through's answers")
    parser.add_argument("--jobs", type=int, default=8, help="games playing at once")
    options = parser.parse_args()
    work = Path(options.work).resolve()
    # Not resolved: a game started through a link keeps the name it is started by.
    games = [os.path.abspath(options.game_a), os.path.abspath(options.game_b)]
    work.mkdir(parents=True, exist_ok=True)
    nothing = work / "no-answers.txt"
    nothing.write_bytes(b"")

    def pair(group, case, arguments, answers):
        a, b = (Run(work / side / group.name / case, game, arguments, answers)
                for side, game in zip("ab", games))
        group.cases.append((case, a, b))

    replays = Group("replays", "the replay corpus at instant")
    for replay in sorted(Path(options.corpus).resolve().glob("*.replay")):
        pair(replays, replay.stem,
             ["--no-music", "--replay", str(replay), "--replay-speed", "instant"], nothing)
    if not replays.cases:
        parser.error(f"no replay in {options.corpus}")
    playthrough = Group("play-through", "the play-through at seeds "
                        + ", ".join(map(str, PLAYTHROUGH_SEEDS)))
    for seed in PLAYTHROUGH_SEEDS:
        pair(playthrough, f"seed-{seed}", ["--seed", str(seed), "--no-music"],
             Path(options.playthrough).resolve())
    streams = Group("streams", f"{STREAM_COUNT} answer streams of {STREAM_ANSWERS} answers"
                    f" x {len(STREAM_SEEDS)} seeds, each played, recorded")
    (work / "streams").mkdir(exist_ok=True)
    for number in range(1, STREAM_COUNT + 1):
        answers = work / "streams" / f"stream{number:02}.txt"
        answers.write_bytes(answer_stream(number))
        for seed in STREAM_SEEDS:
            case = f"stream{number:02}-seed-{seed}"
            pair(streams, case, ["--seed", str(seed), "--no-music"], answers)
            pair(streams, case + "-recorded",
                 ["--seed", str(seed), "--no-music", "--record", "game.replay"], answers)
    replayed = Group("streams replayed", "each recorded stream at instant, by its own build")

    groups = [replays, playthrough, streams]
    started = time.monotonic()
    play_all(groups, options.jobs)
    # Each build plays the recording it made itself.
    for case, a, b in streams.cases:
        if case.endswith("-recorded"):
            runs = []
            for side, run in (("a", a), ("b", b)):
                recording = run.folder / "play" / "game.replay"
                runs.append(Run(work / side / replayed.name / case, run.game,
                                ["--no-music", "--replay", str(recording),
                                 "--replay-speed", "instant"], nothing))
                runs[-1].recorded = run
            replayed.cases.append((case.removesuffix("-recorded"), *runs))
    play_all([replayed], options.jobs)
    groups.append(replayed)
    # Not a difference between the builds, but a replay that does not print what its
    # game printed makes the replays' comparison worth less: said, not failed.
    unfaithful = [f"{side}'s of {case}" for case, a, b in replayed.cases
                  for side, run in (("A", a), ("B", b))
                  if run.recorded.left["standard output"] != run.left["standard output"]]
    if unfaithful:
        print(f"note: {len(unfaithful)} replays do not print what their game printed"
              f" (first: {unfaithful[0]})")

    first = None
    for group in groups:
        differing = []
        statuses = {}
        for case, a, b in group.cases:
            statuses[a.status()] = statuses.get(a.status(), 0) + 1
            name = first_difference(a, b)
            if name is not None:
                differing.append(case)
                first = first or (case, a, b, name)
        compared = sum(len(a.left) for _, a, _ in group.cases)
        ends = ", ".join(f"{count} x {status}" for status, count in sorted(statuses.items()))
        verdict = ("no difference" if not differing
                   else f"{len(differing)} DIFFER (first: {differing[0]})")
        print(f"{group.name}: {len(group.cases)} runs a build ({group.description}), "
              f"{compared} outputs and files each; exit statuses {ends}: {verdict}")
    print(f"played {sum(2 * len(g.cases) for g in groups)} games in "
          f"{time.monotonic() - started:.0f} s")
    if first is not None:
        show_difference(*first)
        print("DIFFERENT: the two builds do not leave the same bytes")
        return 1
    print("no difference: the two builds left the same bytes in every run")
    return 0


if __name__ == "__main__":
    sys.exit(main())
