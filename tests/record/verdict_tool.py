#!/usr/bin/env python3
"""tolvan-record --verdict on saved games: the one line it prints and its exit
status, for a verdict of each kind, a game that goes on, and files it must
refuse without waiting (missing, a FIFO, not a record).
    verdict_tool.py TOOL
"""
import os
import subprocess
import sys
import tempfile

FEN_CHASE = "2bakabnr/9/r1n1c4/2p1p1p1p/PP7/9/4P1P1P/2C3NC1/9/1NBAKAB1R w - - 0 1"
FEN_CHECK = "3k5/9/9/9/9/5p3/9/5p3/5K3/5C3 w - - 0 1"
FEN_MUTUAL = "9/4c4/3k5/3r5/9/9/4C4/9/4K4/3R5 w - - 0 1"
FEN_QUIET = "5k3/9/c8/9/9/9/9/8R/9/3K5 b - - 0 1"


def record(fen, moves):
    head = '[Game "Chinese Chess"]\n[FEN "%s"]\n[Format "ICCS"]\n\n' % fen
    return head + " ".join(moves) + " *\n"


CHASE = ["C2-A2", "A7-B7", "A2-B2", "B7-A7", "B2-A2", "A7-B7", "A2-B2", "B7-A7", "B2-A2"]
CHECK = 2 * ["F1-E1", "F2-E2", "E1-F1", "E2-F2"]
MUTUAL = 2 * ["E3-D3", "D6-E6", "D3-E3", "E6-D6"]
# Green shuffles its cannon, red its general: no one checks or chases.
QUIET = 2 * ["A7-B7", "D0-E0", "B7-A7", "E0-D0"]

CASES = [
    ("perpetual chase", record(FEN_CHASE, CHASE), "0-1 長捉"),
    ("one move short", record(FEN_CHASE, CHASE[:-1]), "* 未成循環"),
    ("perpetual check", record(FEN_CHECK, CHECK), "1-0 長將"),
    ("mutual check", record(FEN_MUTUAL, MUTUAL), "1/2-1/2 雙方長將"),
    ("repetition draw", record(FEN_QUIET, QUIET), "1/2-1/2 循環作和"),
    # The verdict that fell first stands though the game went on.
    ("moves after the verdict", record(FEN_CHASE, CHASE + ["A7-B7"]), "0-1 長捉"),
]


def run(tool, *args):
    return subprocess.run([tool, *args], capture_output=True, text=True, timeout=20)


def main():
    tool = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for name, text, expected in CASES:
            path = os.path.join(folder, "game.pgn")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            r = run(tool, "--verdict", path)
            if r.returncode != 0 or r.stdout != expected + "\n":
                failures.append("%s: got %r (exit %d), want %r" % (name, r.stdout, r.returncode, expected))
        fifo = os.path.join(folder, "fifo")
        os.mkfifo(fifo)
        garbage = os.path.join(folder, "garbage.pgn")
        with open(garbage, "w") as f:
            f.write("this is no game\n")
        for name, path in [("missing", os.path.join(folder, "none.pgn")), ("fifo", fifo),
                           ("not a record", garbage)]:
            r = run(tool, "--verdict", path)
            if r.returncode != 2 or r.stdout or path not in r.stderr:
                failures.append("%s: exit %d, stdout %r, stderr %r" % (name, r.returncode, r.stdout, r.stderr))
    r = run(tool, "--help")
    if r.returncode != 0 or "--verdict FILE" not in r.stdout:
        failures.append("--help: exit %d, %r" % (r.returncode, r.stdout))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
