#!/usr/bin/env python3
"""Games saved in XBoard's form, loaded by Debian's xboard: the position xboard
reaches at the end of each is the one Tolvan's rules reach.

    xboard_round_trip.py --tool build/tolvan-record [--keep]

tolvan-record writes each game as a save does, bytes and all, and Tolvan's own
final position. xboard, on a private X display, loads the game (-lgf, no
engine), steps to its end at once (-td 0) and saves the position through its
own Save Position (shifted Ctrl+S and its file chooser). Both positions are
turned into boards and compared. Exits 77 when xboard, Xvfb or xdotool is
missing or no display can be made. Work files stay in a temporary folder,
named on failure (or always with --keep).
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "system"))

from xdesk import Desk, TestFailure, wait_until  # noqa: E402

SKIPPED = 77
WHOLE_TEST = 55  # seconds; CTest gives 60
XBOARD_START = 15
DIALOG = 10
XBOARD_EXIT = 5

# Name, tolvan-record options, result, moves (ICCS squares, as XBoard numbers them too).
GAMES = [
    ("opening", ["--tag", "Event=友誼賽", "--tag", "Red=王小明"], "1-0",
     # Both sides capture: 炮五進四 takes the middle soldier, 馬3進5 the cannon,
     # 車二進七 the cannon on h7, 車8進2 the chariot.
     "h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 e2e6 c7e6 h0h7 h9h7"),
    ("handicap", ["--handicap", "4"], "0-1",  # red gives both chariots
     "h2h9 i9h9 h0g2 h7e7 b2e2 b9c7"),
    ("black_first", ["--black-first"], "1/2-1/2", "b7e7 h2e2 h9g7 b0c2"),
]

# Kinds of piece by letter: XBoard's letters for xiangqi, and Tolvan's.
XBOARD_KINDS = {"k": "general", "a": "advisor", "e": "elephant", "h": "horse", "r": "chariot",
                "c": "cannon", "p": "soldier"}
TOLVAN_KINDS = {"k": "general", "a": "advisor", "b": "elephant", "n": "horse", "r": "chariot",
                "c": "cannon", "p": "soldier"}


class Skipped(Exception):
    pass


def board_of(fen, kinds, whose):
    """Ten rows of nine cells, each None or (colour, kind), and the side to move."""
    fields = fen.split()
    if len(fields) < 2 or fields[1] not in ("w", "b"):
        raise TestFailure("%s FEN without a side to move: %r" % (whose, fen))
    rows = []
    for rank in fields[0].split("/"):
        row = []
        for ch in rank:
            if ch.isdigit():
                row += [None] * int(ch)
            elif ch.lower() in kinds:
                row.append(("red" if ch.isupper() else "black", kinds[ch.lower()]))
            else:
                raise TestFailure("%s FEN has the letter %r: %r" % (whose, ch, fen))
        if len(row) != 9:
            raise TestFailure("%s FEN has a rank of %d files: %r" % (whose, len(row), fen))
        rows.append(tuple(row))
    if len(rows) != 10:
        raise TestFailure("%s FEN has %d ranks: %r" % (whose, len(rows), fen))
    return tuple(rows), fields[1]


def run_tool(tool, args):
    result = subprocess.run([tool] + args, capture_output=True, timeout=10)
    if result.returncode != 0:
        raise TestFailure("tolvan-record %s: %s" % (" ".join(args), result.stderr.decode()))
    return result.stdout


def find_xboard():
    return shutil.which("xboard") or shutil.which("xboard", path="/usr/games")


class Xboard:
    """One xboard with a game loaded, on the desk; stop() ends it whatever happened."""

    def __init__(self, desk, binary, game, workdir):
        self.desk = desk
        self.game = game
        self.debug = game + ".xboard-debug"
        env = desk.env()
        # Its settings and GTK's recent files stay in the work folder.
        env["HOME"] = workdir
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            env[name] = os.path.join(workdir, name.lower())
        self.process = subprocess.Popen(
            [binary, "-variant", "xiangqi", "-ncp", "-lgf", game, "-lgi", "1", "-td", "0",
             "-debug", "-nameOfDebugFile", self.debug],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT, cwd=workdir,
            start_new_session=True)

    def log(self):
        try:
            with open(self.debug, errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def why_not(self):
        """The last lines of xboard's own log, for a failure message."""
        return "".join(self.log().splitlines(keepends=True)[-15:]) or "(no xboard log)"

    def main_window(self):
        """Its board window, titled with the game file's path once the game is loaded;
        an error box instead (a FEN or move xboard refuses) fails the test."""
        title = re.compile(re.escape(self.game) + "$")

        def look():
            for w in self.desk.windows_of(self.process.pid):
                if w.name == "Error":
                    raise TestFailure("xboard shows an error box loading %s:\n%s"
                                      % (self.game, self.why_not()))
                if title.search(w.name):
                    return w
            if self.process.poll() is not None:
                raise TestFailure("xboard ended (%d)" % self.process.returncode)
            return None

        return wait_until("xboard's window with the game", look, XBOARD_START)

    def save_position(self, path):
        """Save Position: shifted Ctrl+S over the board, the file name typed into the
        chooser. Keys go to the window under the pointer (no window manager)."""
        main = self.main_window()
        self.desk.xdotool("mousemove", main.x + main.width // 2, main.y + main.height // 2)
        self.desk.key("ctrl+shift+s")
        chooser = self.desk.find_window(self.process.pid, "^Save position", timeout=DIALOG)
        self.desk.xdotool("mousemove", chooser.x + chooser.width // 2,
                          chooser.y + chooser.height // 2)
        self.desk.key("ctrl+a")
        self.desk.xdotool("type", "--delay", 20, path)
        self.desk.key("Return")

        def saved():
            try:
                with open(path) as f:
                    text = f.read()
            except OSError:
                return None
            return text if text.endswith("\n") else None

        return wait_until("xboard to save the position", saved, DIALOG).strip()

    def quit(self):
        main = self.main_window()
        self.desk.xdotool("mousemove", main.x + main.width // 2, main.y + main.height // 2)
        self.desk.key("ctrl+q")
        wait_until("xboard to quit", lambda: self.process.poll() is not None, XBOARD_EXIT)

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait(timeout=5)


def check_game(desk, xboard_binary, tool, workdir, name, options, result, moves):
    options = options + ["--result", result]
    game = os.path.join(workdir, name + ".pgn")
    with open(game, "wb") as f:
        f.write(run_tool(tool, ["--format", "xboard"] + options + moves.split()))
    tolvan_fen = run_tool(tool, ["--final"] + options + moves.split()).decode().strip()
    xboard = Xboard(desk, xboard_binary, game, workdir)
    try:
        xboard_fen = xboard.save_position(os.path.join(workdir, name + ".fen"))
        xboard.quit()
    finally:
        xboard.stop()
    # Its log names each game end it parses, a draw as 1/2.
    logged = "1/2" if result == "1/2-1/2" else result
    if "Parsed game end: %s\n" % logged not in xboard.log():
        raise TestFailure("%s: xboard did not read the result %s:\n%s"
                          % (name, result, xboard.why_not()))
    theirs = board_of(xboard_fen, XBOARD_KINDS, "xboard's")
    ours = board_of(tolvan_fen, TOLVAN_KINDS, "Tolvan's")
    if theirs != ours:
        raise TestFailure("%s: the positions differ\n  xboard %s\n  Tolvan %s"
                          % (name, xboard_fen, tolvan_fen))
    print("ok %s: xboard %s" % (name, xboard_fen))


def out_of_time(signum, frame):
    raise TestFailure("the test took more than %d s" % WHOLE_TEST)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    xboard_binary = find_xboard()
    missing = [n for n, p in (("xboard", xboard_binary), ("Xvfb", shutil.which("Xvfb")),
                              ("xdotool", shutil.which("xdotool"))) if not p]
    if missing:
        print("SKIP: no %s here" % ", ".join(missing))
        return SKIPPED
    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(WHOLE_TEST)
    workdir = tempfile.mkdtemp(prefix="tolvan-xboard-")
    desk = Desk(workdir)
    failed = True
    try:
        try:
            desk.start()
        except TestFailure as why:
            raise Skipped("no X display: %s" % why)
        for name, options, result, moves in GAMES:
            check_game(desk, xboard_binary, os.path.abspath(args.tool), workdir, name, options,
                       result, moves)
        failed = False
        return 0
    except Skipped as why:
        failed = False
        print("SKIP: %s" % why)
        return SKIPPED
    except TestFailure as why:
        print("FAIL: %s" % why)
        return 1
    except Exception:
        traceback.print_exc()
        return 1
    finally:
        signal.alarm(0)
        desk.stop()
        if failed or args.keep:
            print("work files in %s" % workdir)
        else:
            shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
