#!/usr/bin/env python3
"""System tests: real copies of Tolvan on a private X display, played with
real clicks and key presses, checked by what a player sees (boards, lamps,
buttons and bubbles in pictures of the windows, logs saved through the
viewers) and, against a stand-in peer, by the exact bytes on the wire.

    run_system_tests.py --tolvan build/tolvan [--scenario NAME] [--keep]
                        [--screenshots docs/]

Scenarios: two_copies (two real copies, "/w" and "/j 127.0.0.1"), peer_joins
(a copy started with "/j" calls the peer), peer_calls (the peer and a third
caller call a copy started with "/w"). All of them use TCP port 2003 on
127.0.0.1. The pictures, saved logs and program output of a run stay in a
temporary folder, named on failure (or always with --keep).

Six more run in a network namespace of their own (tests/netns/in-netns),
where the loopback can be silenced without a close: dead_link_plain (a copy
notices a silent plain peer by TCP keep-alive), dead_link_ours (two copies
notice by the heartbeat, then the caller dials again, the game goes on and
is played to mate), resume_refused (a restarted copy and a forged offer get
no game), killed_copy_resumes (a copy killed mid-game and started again
holds the game from its file and goes on with it), closed_copy_resumes (the
same for a copy its player closed, which told its peer it would come back),
ipv6_and_names (a 40-character host name from the namespace's own
hosts file, an IPv6 caller), signalled_copy_holds (SIGTERM mid-game is a
normal quit: the peer told, the game kept), size_restart_keeps_game (a
restart for a new window size comes up holding the game and waiting). The
first two print the figures they measure. desktop_opens_record installs the
menu entry in a private data folder and opens a record with `gio open`.
"""
import argparse
import fcntl
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "peer"))

from tolvan_peer import Peer  # noqa: E402
from tolvan_window import CONTROLS, Board, Copy, mirror  # noqa: E402
from xdesk import Desk, TestFailure, wait_until  # noqa: E402

PORT = 2003
LOOPBACK = "127.0.0.1"
STAMP = re.compile(r"^\[(\d\d):(\d\d):(\d\d)\] ")
CHAT_STAMP = re.compile(r"^\[(\d\d):(\d\d):(\d\d)\]  ")

NETNS = os.path.join(os.path.dirname(HERE), "netns", "in-netns")
PLAIN_COMMANDS = {b"ver", b"cht", b"egg", b"new", b"dw0", b"dw1", b"dw2", b"sur", b"clk", b"tim",
                  b"mov", b"win"}
OUR_EXTENSIONS_LINE = b"extnewrule,beat,resume,digest,utf8,rep\r\n"
CONNECTING = "連線中..."
HELD = "連線中斷，對局已保留"
RESUMED = "對局已恢復"
# A host name the namespace's own hosts file maps to the loopback: 40 characters.
LONG_HOST = "a-host-name-of-forty-characters.invalid."
# Short link times for the scenarios that are not about the real figures.
QUICK_LINK = {"TOLVAN_LINK_TIMES": "beat=1000,silence=3000,idle=1,interval=1,count=2,unacked=3000"}

DRAW_OFFER = "你我勢均力敵，算和局吧？"
DRAW_REFUSED = "嘿，我方氣勢如虹，想和局？沒那麼容易！"
SURRENDER = "一子錯，滿盤皆落索。我投降!"


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def check_equal(actual, expected, what):
    if actual != expected:
        raise TestFailure("%s:\n  got      %r\n  expected %r" % (what, actual, expected))


def read_saved_log(path, heading=False):
    """The lines of a log saved by a viewer: Big5, each ended by CR LF. Time
    stamps are checked for their form and order and then cut off."""
    data = open(path, "rb").read()
    check(data.endswith(b"\r\n"), "%s does not end with CR LF" % path)
    check(data.count(b"\n") == data.count(b"\r\n"), "%s has a line end other than CR LF" % path)
    try:
        text = data.decode("big5")
    except UnicodeDecodeError as e:
        raise TestFailure("%s is not Big5: %s" % (path, e))
    lines = text.split("\r\n")[:-1]
    if heading:
        check_equal(lines[:2], ["交談記錄", "－－－－"], "heading of %s" % path)
        lines = lines[2:]
    pattern = CHAT_STAMP if heading else STAMP
    bodies, stamps = [], []
    for line in lines:
        m = pattern.match(line)
        check(m, "line without its time stamp in %s: %r" % (path, line))
        stamps.append(tuple(int(g) for g in m.groups()))
        bodies.append(line[m.end():])
    # The runs are short; a stamp going backwards means entries out of order
    # (unless the clock passed midnight).
    for earlier, later in zip(stamps, stamps[1:]):
        check(later >= earlier or later[0] < earlier[0], "time stamps out of order in %s" % path)
    return bodies


def hold_port_lock(timeout=240):
    """One scenario at a time on this machine, also across separate test
    runs: they all need port 2003, which CTest's resource lock guards only
    within one run."""
    f = open(os.path.join(tempfile.gettempdir(), "tolvan-port%d.lock" % PORT), "w")
    deadline = time.monotonic() + timeout
    while True:
        try:
            fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return f
        except OSError:
            if time.monotonic() > deadline:
                f.close()
                raise TestFailure("another test run kept port %d for %d s" % (PORT, timeout))
            time.sleep(0.5)


def port_free():
    probe = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    try:
        probe.bind(("0.0.0.0", PORT))
        return True
    except OSError:
        return False
    finally:
        probe.close()


class Run:
    """Artefacts and processes of one scenario."""

    def __init__(self, program, workdir, screenshots):
        self.program = program
        self.workdir = workdir
        self.screenshots = screenshots
        self.desk = None
        self.copies = []
        self.peers = []
        self.servers = []
        self.pictures = 0

    def __enter__(self):
        self.lock = hold_port_lock()
        try:
            wait_until("port %d to be free" % PORT, port_free, 60, interval=0.5)
            self.desk = Desk(self.workdir).start()
        except BaseException:
            self.lock.close()
            raise
        return self

    def __exit__(self, *exc):
        try:
            self._stop_all()
        finally:
            self.lock.close()
        return False

    def _stop_all(self):
        for peer in self.peers:
            peer.close()
        for server in self.servers:
            server.close()
        for copy in self.copies:
            copy.stop()
        self.desk.stop()

    def copy(self, name, args, env=None, settings=""):
        c = Copy(self.desk, self.program, name, args, self.workdir, env, settings)
        self.copies.append(c)
        return c

    def keep_picture(self, copy, label, image=None):
        self.pictures += 1
        image = image or copy.screen()
        image.save_png(os.path.join(self.workdir, "%02d-%s-%s.png" % (self.pictures, copy.name, label)))
        return image

    def path(self, name):
        return os.path.join(self.workdir, name)


def linked_copies(run, env=None):
    """A waiting copy at the top of the display and one below that joins it,
    linked."""
    waiting = run.copy("waiting", ["/w"], env)
    joining = run.copy("joining", ["/j", LOOPBACK], env)
    waiting.wait_shown()
    waiting.place(0, 0)
    joining.wait_shown(timeout=20)
    joining.place(0, 520)
    wait_linked(waiting, joining)
    return waiting, joining


def start_plain_game(waiting, joining, time_index):
    """The waiting copy starts a game without handicap; returns the boards
    (red, green) both copies show."""
    waiting.start_game(time_index=time_index, handicap=0)
    red, green = Board("red", 0), Board("green", 0)
    waiting.wait_board(red)
    joining.wait_board(green)
    return red, green


def play(mover, mover_board, other, other_board, frm, to):
    """One move made on the mover's copy, seen half-turned on the other's;
    both copies must show it."""
    mover.move(frm, to)
    mover_board.move(frm, to)
    other_board.move(mirror(frm), mirror(to))
    mover.wait_board(mover_board)
    other.wait_board(other_board)


def wait_linked(*copies, timeout=15):
    """Until every copy offers a new game and chat: a session is up."""
    for c in copies:
        c.wait_for("the link (新局... and 交談 enabled)",
                   lambda c=c: c.button_enabled("NewGameButton") and c.button_enabled("SendButton"),
                   timeout)


def wait_unlinked(*copies, timeout=10):
    for c in copies:
        c.wait_for("the end of the link (新局... and 交談 disabled)",
                   lambda c=c: not c.button_enabled("NewGameButton") and not c.button_enabled("SendButton"),
                   timeout)


def wait_changed(copy, control, before, timeout=10):
    """Until the picture of a control differs from `before` (a crop of it)."""
    rect = CONTROLS[control]
    copy.wait_for("a change of %s" % control,
                  lambda: copy.screen().crop(rect).rgb != before.rgb, timeout)


def snapshot(copy, control):
    return copy.screen().crop(CONTROLS[control])


def check_game_display(copy, lamp, in_game):
    image = copy.screen()
    check_equal(copy.lamp(image), lamp, "%s's lit lamp" % copy.name)
    check_equal(copy.button_enabled("DrawGameButton", image), in_game, "%s's 和局 enabled" % copy.name)
    check_equal(copy.button_enabled("SurrenderButton", image), in_game, "%s's 投降 enabled" % copy.name)


# ---------------------------------------------------------------------------
# Two real copies.


CHAT_FROM_WAITING = "Hello 你好"
CHAT_FROM_JOINING = "ok 好，再來"


def scenario_two_copies(run):
    run.desk.bind_characters(CHAT_FROM_WAITING + CHAT_FROM_JOINING)
    waiting = run.copy("waiting", ["/w"])
    joining = run.copy("joining", ["/j", LOOPBACK])
    waiting.wait_shown()
    waiting.place(0, 0)
    joining.wait_shown(timeout=20)
    shown_after = time.monotonic() - joining.started
    check(shown_after >= 3.9, "the /j copy showed its window after %.1f s, before its 4 s pause" % shown_after)
    joining.place(0, 520)
    wait_linked(waiting, joining)
    check_game_display(waiting, "gray", False)
    check_game_display(joining, "gray", False)

    # The first game: one minute a move, the starter (red) without one chariot.
    waiting.start_game(time_index=1, handicap=1)
    red, green = Board("red", 1), Board("green", 1)
    waiting.wait_board(red)
    joining.wait_board(green)
    check_game_display(waiting, "red", True)
    check_game_display(joining, "red", True)
    check(not waiting.button_enabled("NewGameButton"), "新局... still enabled during the game")
    check(waiting.clock_fill() > 0.9, "the starter's move clock is not running full")
    # The opponent's bar follows the "clk" lines: the first comes after a second.
    joining.wait_for("the opponent's clock bar", lambda: joining.clock_fill() > 0.85, timeout=5)

    def red_moves(frm, to):
        play(waiting, red, joining, green, frm, to)

    def green_moves(frm, to):
        play(joining, green, waiting, red, frm, to)

    red_moves((8, 8), (5, 8))           # 炮二平五
    check_game_display(waiting, "green", True)
    check_game_display(joining, "green", True)
    check(joining.clock_fill() > 0.9, "the clock of the player to move is not running full")
    green_moves((6, 10), (5, 9))        # 士四進五
    red_moves((5, 8), (5, 4))           # 炮五進四, takes a soldier and checks over the advisor
    # A horse move that leaves the general in check is refused; the turn stays.
    joining.move((2, 10), (3, 8))
    time.sleep(0.6)
    joining.wait_board(green, timeout=2)
    waiting.wait_board(red, timeout=2)
    check_game_display(joining, "green", True)
    green_moves((5, 9), (6, 10))        # 士五退四 ends the check
    red_moves((2, 10), (3, 8))          # 馬八進七

    # A chat line each way, typed into the box; Enter sends it.
    before = snapshot(joining, "OpponentBubble")
    waiting.type_into("ChatComboBox", CHAT_FROM_WAITING)
    run.desk.key("Return")
    wait_changed(joining, "OpponentBubble", before)
    before = snapshot(waiting, "OpponentBubble")
    joining.type_into("ChatComboBox", CHAT_FROM_JOINING)
    run.desk.key("Return")
    wait_changed(waiting, "OpponentBubble", before)
    picture = run.keep_picture(waiting, "in-game")
    check(waiting.bubble_shown("OpponentBubble", picture) and waiting.bubble_shown("MyBubble", picture),
          "both bubbles should be up after the chat")
    if run.screenshots:
        picture.save_png(os.path.join(run.screenshots, "game.png"))

    # Green offers a draw; red refuses it.
    before = snapshot(joining, "OpponentBubble")
    joining.click("DrawGameButton")
    joining.answer(yes=True)            # 確定提出和局嗎?
    waiting.answer(yes=False)           # 接受和局提議嗎?
    wait_changed(joining, "OpponentBubble", before)
    check_game_display(joining, "green", True)
    check_game_display(waiting, "green", True)

    # Green gives up.
    joining.click("SurrenderButton")
    joining.answer(yes=True)            # 確定投降嗎?
    for c in (waiting, joining):
        c.wait_for("the end of the game", lambda c=c: c.lamp() == "gray")
    for c in (waiting, joining):
        check_game_display(c, "gray", False)
        check(c.button_enabled("NewGameButton"), "%s: 新局... disabled after the surrender" % c.name)
    run.keep_picture(waiting, "after-surrender")

    # The waiting side ends the link; the joining side calls again.
    waiting.click("DisconnectButton2")
    waiting.answer(yes=True)            # 確定中斷連線嗎?
    wait_unlinked(waiting, joining)
    joining.click("ConnectButton")
    wait_linked(waiting, joining)

    # The second game, started by the other player: no limit, no handicap.
    joining.start_game(time_index=0, handicap=0)
    red, green = Board("red", 0), Board("green", 0)
    joining.wait_board(red)
    waiting.wait_board(green)
    time.sleep(1.3)
    check_equal(joining.clock_fill(), 0.0, "the clock bar of a game without a limit")
    check_equal(waiting.clock_fill(), 0.0, "the clock bar of a game without a limit")
    play(joining, red, waiting, green, (8, 10), (7, 8))     # 馬二進三
    play(waiting, green, joining, red, (2, 8), (5, 8))      # 砲八平五
    run.keep_picture(waiting, "second-game")
    run.keep_picture(joining, "second-game")

    # What each player reads in the logs, saved through the viewers.
    for c in (waiting, joining):
        c.save_log("event", run.path("%s-events.txt" % c.name))
        viewer = c.save_log("chat", run.path("%s-chat.txt" % c.name))
        run.keep_picture(c, "chat-viewer", viewer)
        if run.screenshots and c is waiting:
            viewer.save_png(os.path.join(run.screenshots, "chat-log.png"))

    check_equal(read_saved_log(run.path("waiting-events.txt")), [
        "等候連線...",
        "已和 127.0.0.1 連線",
        "新局開始，紅子先下。每一步限時 60 秒",
        "綠方認輸",  # the result stays on the status line and in the log
        SURRENDER,
        "已中斷連線",
        "已和 127.0.0.1 連線",
        "對方開始了新局，不限時",
    ], "event log of the waiting copy")
    check_equal(read_saved_log(run.path("joining-events.txt")), [
        CONNECTING,
        "已連線到 127.0.0.1",
        "對方開始了新局，每一步限時 60 秒",
        "走錯了：會被將軍",
        "對方不同意和局",
        "綠方認輸",
        SURRENDER,
        "已中斷連線",
        CONNECTING,
        "已連線到 127.0.0.1",
        "新局開始，紅子先下。不限時",
    ], "event log of the joining copy")
    check_equal(read_saved_log(run.path("waiting-chat.txt"), heading=True), [
        "本機> 炮二平五",
        "對方> 士4進5",
        "本機> 炮五進四，將軍!",
        "對方> 士5退4",
        "本機> 馬八進七",
        "本機> " + CHAT_FROM_WAITING,
        "對方> " + CHAT_FROM_JOINING,
        "對方> " + DRAW_OFFER,
        "本機> " + DRAW_REFUSED,
        "對方> " + SURRENDER,
        "對方> 馬2進3",
        "本機> 砲八平五",
    ], "chat log of the waiting copy")
    check_equal(read_saved_log(run.path("joining-chat.txt"), heading=True), [
        "對方> 炮2平5",
        "本機> 士四進五",
        "對方> 炮5進4，將軍!",
        "本機> 士五退四",
        "對方> 馬8進7",
        "對方> " + CHAT_FROM_WAITING,
        "本機> " + CHAT_FROM_JOINING,
        "本機> " + DRAW_OFFER,
        "對方> " + DRAW_REFUSED,
        "本機> " + SURRENDER,
        "本機> 馬二進三",
        "對方> 砲8平5",
    ], "chat log of the joining copy")

    # The address typed (here by the switch) is kept for the next start.
    settings = open(os.path.join(joining.workdir, "config", "Brenmoor", "Chess.ini"), encoding="utf-8").read()
    check(re.search(r"^IP=127\.0\.0\.1$", settings, re.M), "the /j address was not saved:\n" + settings)


# ---------------------------------------------------------------------------
# One real copy against the stand-in peer.


def big5_line(text):
    return text.encode("big5") + b"\r\n"


def check_plain_wire(peer):
    """A plain 1.0.3 peer receives today's lines and the one line naming our
    extensions, right after the version line: no line of any extension."""
    lines = [line.data for line in peer.lines()]
    check_equal(lines[:2], [b"ver1.0.3\r\n", OUR_EXTENSIONS_LINE], "the opening lines a plain peer gets")
    for line in lines[2:]:
        check(line[:3] in PLAIN_COMMANDS and line.endswith(b"\r\n"), "a plain peer received %r" % line)


def play_and_expect_mov(copy, board, peer, frm, to, wire):
    """The copy's player makes a move; the peer must receive exactly `wire` in
    Big5, and the copy's board must show the move. Returns the received line."""
    seen = len(peer.lines())
    copy.move(frm, to)
    board.move(frm, to)
    line = peer.expect("mov", 5, after=seen)
    check(line is not None, "no mov line from the copy")
    check_equal(line.data, big5_line(wire), "the copy's move on the wire")
    copy.wait_board(board)
    return line



def scenario_peer_joins(run):
    """A copy started with "/j" calls the waiting peer: the version line, a
    game the peer starts, moves both ways, and lines a copy must refuse."""
    server = Peer.listen(PORT)
    run.servers.append(server)
    copy = run.copy("joining", ["/j", LOOPBACK])
    peer = Peer.accept(server, timeout=15, record=open(run.path("peer-joins.jsonl"), "w", encoding="utf-8"))
    run.peers.append(peer)
    called_after = time.monotonic() - copy.started
    check(called_after >= 3.9, "the /j copy called after %.1f s, before its 4 s pause" % called_after)
    first = peer.expect(b"", 5)
    check(first is not None, "no line from the copy after it connected")
    check_equal(first.data, b"ver1.0.3\r\n", "first line from a copy that has connected")
    peer.send_line("ver1.0.3")
    copy.wait_shown()
    copy.place(0, 0)
    wait_linked(copy)

    # The peer starts a game without limit or handicap and moves first.
    peer.send_line("new00")
    board = Board("green", 0)
    copy.wait_board(board)
    check_game_display(copy, "red", True)
    peer.send_line("mov2,8,5,8,炮8平5")
    board.move(mirror((2, 8)), mirror((5, 8)))
    copy.wait_board(board)
    check_equal(copy.lamp(), "green", "lamp after red's move")

    play_and_expect_mov(copy, board, peer, (2, 10), (3, 8), "mov2,10,3,8,馬8進7")

    # Forged and broken lines are refused one by one; the link stays up.
    for forged in [
        b"mov1,1,1,5,x",            # the copy's own chariot is not the peer's to move
        b"movA,1,1,2,y",            # not a number
        b"mov1,7,1,12,z",           # no row 12
        b"mov1,7",                  # fields missing
        b"new95",                   # no such time limit
        b"cht" + b"A" * 1500,       # longer than any line a copy sends
        b"MOV1,7,1,6,w",            # commands are lower case
    ]:
        peer.send_raw(forged + b"\r\n")
        time.sleep(0.35)
    peer.send_line("cht你好，線還在")
    time.sleep(0.35)
    peer.send_line("mov8,10,7,8,馬2進3")
    board.move(mirror((8, 10)), mirror((7, 8)))
    copy.wait_board(board)
    check_game_display(copy, "green", True)
    check_plain_wire(peer)

    peer.close()
    wait_unlinked(copy)
    copy.save_log("event", run.path("joins-events.txt"))
    copy.save_log("chat", run.path("joins-chat.txt"))
    check_equal(read_saved_log(run.path("joins-events.txt")), [
        CONNECTING,
        "已連線到 127.0.0.1",
        "對方開始了新局，不限時",
        "對方走法不合規則: x",
        "已中斷連線",
    ], "event log of the copy")
    check_equal(read_saved_log(run.path("joins-chat.txt"), heading=True), [
        "對方> 炮8平5",
        "本機> 馬八進七",
        "對方> 你好，線還在",
        "對方> 馬2進3",
    ], "chat log of the copy")


def connect_when_listening(timeout=10, **kw):
    def attempt():
        try:
            return Peer.connect(LOOPBACK, PORT, timeout=2, **kw)
        except OSError:
            return None
    return wait_until("the copy to listen on port %d" % PORT, attempt, timeout, interval=0.2)


def scenario_peer_calls(run):
    """The peer calls a copy started with "/w": the version line, the busy
    line for a third caller, the "new" digits, the clock lines, a move in
    Big5, and a version mismatch."""
    copy = run.copy("waiting", ["/w"])
    copy.wait_shown()
    copy.place(0, 0)
    peer = connect_when_listening(record=open(run.path("peer-calls.jsonl"), "w", encoding="utf-8"))
    run.peers.append(peer)
    first = peer.expect(b"", 5)
    check(first is not None, "no line from the copy after it accepted")
    check_equal(first.data, b"ver1.0.3\r\n", "first line from a copy that has accepted")
    peer.send_line("ver1.0.3")
    wait_linked(copy)

    third = Peer.connect(LOOPBACK, PORT)
    run.peers.append(third)
    check(third.wait_eof(5), "the third caller was not sent away")
    check_equal(third.raw, b"Busy ! Try later...\r\n", "what a third caller receives")
    time.sleep(0.3)
    check(copy.button_enabled("NewGameButton"), "the session suffered from the third caller")

    seen = len(peer.lines())
    copy.start_game(time_index=1, handicap=2)
    new = peer.expect("new", 5, after=seen)
    check(new is not None, "no new line")
    check_equal(new.data, b"new12\r\n", "the new line for one minute, 讓單馬")
    board = Board("red", 2)
    copy.wait_board(board)

    # The player to move reports the clock: 59 after a second, then every 5.
    clk59 = peer.expect("clk", 4, after=seen)
    check(clk59 is not None, "no clk line within 4 s")
    check_equal(clk59.data, b"clk59\r\n", "the first clock line")
    check(0.6 <= clk59.t - new.t <= 3.0, "clk59 came %.2f s after the new line" % (clk59.t - new.t))
    index = peer.lines().index(clk59) + 1
    clk54 = peer.expect("clk", 7, after=index)
    check(clk54 is not None, "no second clk line within 7 s")
    check_equal(clk54.data, b"clk54\r\n", "the second clock line")
    check(4.0 <= clk54.t - clk59.t <= 6.5, "clk54 came %.2f s after clk59" % (clk54.t - clk59.t))

    seen = len(peer.lines())
    mov = play_and_expect_mov(copy, board, peer, (8, 8), (5, 8), "mov8,8,5,8,炮2平5")
    time.sleep(1.5)
    check_equal([l.data for l in peer.lines()[seen:]], [mov.data], "lines after the move (the clock must stop)")

    # The peer answers; the copy's clock starts again from the full minute.
    peer.send_line("mov2,8,5,8,砲8平5")
    board.move(mirror((2, 8)), mirror((5, 8)))
    copy.wait_board(board)
    again = peer.expect("clk", 4, after=seen + 1)
    check(again is not None, "the clock did not start again")
    check_equal(again.data, b"clk59\r\n", "the first clock line of the next turn")
    check_plain_wire(peer)

    peer.close()
    wait_unlinked(copy)

    # A caller of another version is dropped after the version lines.
    other = connect_when_listening()
    run.peers.append(other)
    first = other.expect(b"", 5)
    check(first is not None and first.data == b"ver1.0.3\r\n", "no version line for the second caller")
    other.send_line("ver1.0.4")
    check(other.wait_eof(5), "a caller of version 1.0.4 was kept")
    wait_unlinked(copy)
    copy.save_log("event", run.path("calls-events.txt"))
    check_equal(read_saved_log(run.path("calls-events.txt")), [
        "等候連線...",
        "已和 127.0.0.1 連線",
        "新局開始，紅子先下。每一步限時 60 秒",
        "已中斷連線",
        "已和 127.0.0.1 連線",
        "軟體版本不協調，請下載最新的版本",
    ], "event log of the copy")


# ---------------------------------------------------------------------------
# In a network namespace of the scenario's own.


def ip(*args):
    subprocess.run(["ip"] + list(args), check=True, capture_output=True, timeout=10)


def silence_network():
    """Every packet, loopback included, goes to a black hole: the rule that
    finds local addresses moves behind a blackhole rule. Nothing is closed."""
    ip("rule", "del", "pref", "0")
    ip("rule", "add", "pref", "100", "lookup", "local")
    ip("rule", "add", "pref", "10", "blackhole")
    return time.monotonic()


def restore_network():
    ip("rule", "del", "pref", "10")
    ip("rule", "add", "pref", "0", "lookup", "local")
    ip("rule", "del", "pref", "100")


def wait_noticed(copies, since, timeout):
    """Until each copy has given the link up; returns the seconds each took."""
    taken = {}
    deadline = since + timeout
    while len(taken) < len(copies):
        for c in copies:
            if c.name not in taken and not c.button_enabled("SendButton"):
                taken[c.name] = time.monotonic() - since
        if time.monotonic() > deadline:
            raise TestFailure("after %.0f s only %r had noticed the silent link" % (timeout, taken))
        time.sleep(0.1)
    return taken


def saved_log_once_it_has(copy, path, count, timeout=20):
    """The event log saved through the viewer, saved again until it holds at
    least `count` lines: a copy just shown may still be busy with its window
    while the lines that say so are on their way."""
    deadline = time.monotonic() + timeout
    while True:
        copy.save_log("event", path)
        lines = read_saved_log(path)
        if len(lines) >= count or time.monotonic() > deadline:
            return lines
        time.sleep(0.5)


def figure(text):
    print("FIGURE " + text)
    sys.stdout.flush()


def scenario_dead_link_plain(run):
    """A copy whose plain peer falls silent mid-game, the copy's clock
    running (so its clock lines go into the silence): TCP gives the link up
    within 45 s, reported as any close, and the game is not held."""
    copy = run.copy("waiting", ["/w"])
    copy.wait_shown()
    copy.place(0, 0)
    peer = connect_when_listening(record=open(run.path("peer.jsonl"), "w", encoding="utf-8"))
    run.peers.append(peer)
    check(peer.expect(b"ext", 5) is not None, "no extension line")
    peer.send_line("ver1.0.3")
    wait_linked(copy)
    copy.start_game(time_index=1, handicap=0)
    check(peer.expect("new", 5) is not None, "no new line")
    check(peer.expect("clk", 4) is not None, "no clock line")
    since = silence_network()
    taken = wait_noticed([copy], since, 60)["waiting"]
    figure("silent plain peer noticed after %.1f s" % taken)
    check(taken <= 45, "a silent plain peer was noticed after %.1f s" % taken)
    restore_network()
    check_game_display(copy, "gray", False)
    check_plain_wire(peer)
    copy.save_log("event", run.path("events.txt"))
    check_equal(read_saved_log(run.path("events.txt")), [
        "等候連線...",
        "已和 127.0.0.1 連線",
        "新局開始，紅子先下。每一步限時 60 秒",
        "已中斷連線",
    ], "event log of the copy")


def scenario_dead_link_ours(run):
    """Two copies, the link silenced mid-game: both notice by the heartbeat
    within 25 s and hold the game; once the link is back the caller dials
    again, both go on from the same position with the mover's clock full,
    and the game is played to mate."""
    waiting, joining = linked_copies(run)
    red, green = start_plain_game(waiting, joining, time_index=1)

    def red_moves(frm, to):
        play(waiting, red, joining, green, frm, to)

    def green_moves(frm, to):
        play(joining, green, waiting, red, frm, to)

    red_moves((2, 8), (2, 6))
    green_moves((1, 7), (1, 6))
    time.sleep(1)
    since = silence_network()
    taken = wait_noticed([waiting, joining], since, 40)
    figure("silent peer of ours noticed after %.1f s (waiting) and %.1f s (joining)" %
           (taken["waiting"], taken["joining"]))
    for name, seconds in taken.items():
        check(seconds <= 28, "%s noticed the silent link after %.1f s" % (name, seconds))
    restore_network()
    waiting.wait_board(red)
    joining.wait_board(green)
    check_game_display(waiting, "gray", False)

    started = time.monotonic()
    joining.click("ConnectButton")
    for c in (waiting, joining):
        c.wait_for("the game to go on", lambda c=c: c.lamp() == "red" and
                   c.button_enabled("SurrenderButton"), timeout=10)
    resumed = time.monotonic() - started
    figure("game resumed %.2f s after the caller dialled again" % resumed)
    check(resumed <= 4, "the game went on only %.1f s after the call" % resumed)
    waiting.wait_board(red)
    joining.wait_board(green)
    check(waiting.clock_fill() > 0.9, "the mover's clock did not start again from the full minute")

    red_moves((2, 6), (3, 6))
    green_moves((4, 10), (5, 9))
    waiting.move((3, 6), (3, 1))        # mate
    red.move((3, 6), (3, 1))
    green.move(mirror((3, 6)), mirror((3, 1)))
    for c in (waiting, joining):
        c.wait_for("the end of the game", lambda c=c: c.lamp() == "gray")
        check_game_display(c, "gray", False)
        c.dismiss_result()
    waiting.wait_board(red)
    joining.wait_board(green)
    for c in (waiting, joining):
        c.save_log("event", run.path("%s-events.txt" % c.name))
    check_equal(read_saved_log(run.path("waiting-events.txt")), [
        "等候連線...",
        "已和 127.0.0.1 連線",
        "新局開始，紅子先下。每一步限時 60 秒",
        "已中斷連線",
        HELD,
        "已和 127.0.0.1 連線",
        RESUMED,
        "紅勝：將死",  # the result on the status line, then the bubble's words
        "炮七進五，將軍! 你無棋了!",
    ], "event log of the waiting copy")
    check_equal(read_saved_log(run.path("joining-events.txt")), [
        CONNECTING,
        "已連線到 127.0.0.1",
        "對方開始了新局，每一步限時 60 秒",
        "已中斷連線",
        HELD,
        CONNECTING,
        "已連線到 127.0.0.1",
        RESUMED,
        "紅勝：將死",
        "炮7進5，將軍! 你無棋了!",
    ], "event log of the joining copy")


def scenario_resume_refused(run):
    """A held game is not taken up by a copy that was restarted in between
    (its game is another), nor by a peer that offers a game it never had;
    both sides say why, and the waiting copy goes on waiting."""
    waiting, joining = linked_copies(run, QUICK_LINK)
    red, _ = start_plain_game(waiting, joining, time_index=0)
    waiting.move((8, 8), (5, 8))
    red.move((8, 8), (5, 8))
    waiting.wait_board(red)
    time.sleep(0.5)

    joining.stop()  # SIGTERM, as a logout would: it leaves as 結束 does, and starts again
    wait_unlinked(waiting)
    again = run.copy("restarted", ["/j", LOOPBACK], QUICK_LINK)
    again.wait_shown(timeout=20)
    again.place(600, 520)
    wait_linked(waiting, again)
    check(again.button_enabled("NewGameButton"), "the restarted copy cannot start a game")
    waiting.wait_board(red)
    check_game_display(waiting, "gray", False)
    check_equal(saved_log_once_it_has(again, run.path("restarted-events.txt"), 3), [
        CONNECTING,
        "已連線到 127.0.0.1",
        "本機沒有保留這一局，對局未能恢復",
    ], "event log of the restarted copy")
    again.click("DisconnectButton")
    again.answer(yes=True)
    wait_unlinked(waiting, again)

    # A peer that claims to speak the extension offers a game of its own
    # making, then the copy's own offer word for word: neither is taken.
    forger = connect_when_listening(record=open(run.path("forger.jsonl"), "w", encoding="utf-8"))
    run.peers.append(forger)
    forger.send_line("ver1.0.3")
    forger.send_line("extnewrule,beat,resume,digest,utf8")
    offer = forger.expect(b"rsm", 5)
    check(offer is not None and len(offer.body) > 3, "the copy offered no held game")
    forger.send_line("rsm0123456789abcdef,1,0123456789abcdef")
    time.sleep(0.5)
    forger.send_raw(offer.data)
    time.sleep(1)
    waiting.wait_board(red)
    check_game_display(waiting, "gray", False)
    forger.close()
    wait_unlinked(waiting)
    waiting.save_log("event", run.path("waiting-events.txt"))
    check_equal(read_saved_log(run.path("waiting-events.txt")), [
        "等候連線...",
        "已和 127.0.0.1 連線",
        "新局開始，紅子先下。不限時",
        "已中斷連線",
        "對方已離開，對局已保留，對方會回來",
        "已和 127.0.0.1 連線",
        "對方沒有保留這一局，對局未能恢復",
        "已中斷連線",
        "已和 127.0.0.1 連線",
        "雙方保留的不是同一局，對局未能恢復",
        "已中斷連線",
    ], "event log of the waiting copy")


def held_game_file(copy):
    return os.path.join(copy.workdir, "data", "Tolvan", "held-game")


def held_moves(copy):
    """The moves in the copy's held-game file; None when there is none."""
    try:
        with open(held_game_file(copy), "rb") as f:
            text = f.read().decode("utf-8")
    except FileNotFoundError:
        return None
    return re.findall(r"^move (\d+,\d+,\d+,\d+) ", text, re.M)


def wait_held_moves(copy, count):
    wait_until("%s's held-game file with %d moves" % (copy.name, count),
               lambda: held_moves(copy) is not None and len(held_moves(copy)) == count, 5)


def game_two_moves_in(run, held_by):
    """Two linked copies with an untimed plain game two moves in, which the
    copies in `held_by` ("waiting", "joining") have written to their files."""
    waiting, joining = linked_copies(run)
    red, green = start_plain_game(waiting, joining, time_index=0)
    play(waiting, red, joining, green, (2, 8), (2, 6))
    play(joining, green, waiting, red, (1, 7), (1, 6))
    for c in (waiting, joining):
        if c.name in held_by:
            wait_held_moves(c, 2)
    return waiting, joining, red, green


def scenario_killed_copy_resumes(run):
    """Two copies, a game of three moves; the waiting copy is killed with
    SIGKILL and started again with the same folders. It holds the game from
    its file, the caller dials again, both go on from the same position with
    the mover's clock full, moves are played, and a surrender ends the game
    and removes both files."""
    waiting, joining = linked_copies(run)
    red, green = start_plain_game(waiting, joining, time_index=1)

    def red_moves(copy, frm, to):
        play(copy, red, joining, green, frm, to)

    def green_moves(copy, frm, to):
        play(joining, green, copy, red, frm, to)

    red_moves(waiting, (2, 8), (2, 6))
    green_moves(waiting, (1, 7), (1, 6))
    red_moves(waiting, (8, 10), (7, 8))
    wait_until("the waiting copy's held-game file with three moves",
               lambda: held_moves(waiting) == ["2,8,2,6", "9,4,9,5", "8,10,7,8"], 5)
    wait_held_moves(joining, 3)

    os.kill(waiting.pid, signal.SIGKILL)
    waiting.process.wait(timeout=5)
    joining.wait_for("the game held", lambda: joining.lamp() == "gray", timeout=10)
    wait_unlinked(joining)
    joining.wait_board(green)

    again = run.copy("waiting", ["/w"])  # the same folders
    again.wait_shown()
    again.place(0, 0)
    again.wait_board(red)               # the held position, before any link
    check_game_display(again, "gray", False)

    started = time.monotonic()
    joining.click("ConnectButton")
    for c in (again, joining):
        c.wait_for("the game to go on", lambda c=c: c.lamp() == "green" and
                   c.button_enabled("SurrenderButton"), timeout=10)
    figure("game resumed %.2f s after the caller dialled again" % (time.monotonic() - started))
    again.wait_board(red)
    joining.wait_board(green)
    check(joining.clock_fill() > 0.9, "the mover's clock did not start again from the full minute")

    green_moves(again, (9, 7), (9, 6))
    red_moves(again, (2, 6), (3, 6))
    check_game_display(again, "green", True)
    check_game_display(joining, "green", True)
    wait_held_moves(again, 5)

    joining.click("SurrenderButton")
    joining.answer(yes=True)            # 確定投降嗎?
    for c in (again, joining):
        c.wait_for("the end of the game", lambda c=c: c.lamp() == "gray")
    wait_until("both held-game files removed after the game's end",
               lambda: not os.path.exists(held_game_file(again)) and
               not os.path.exists(held_game_file(joining)), 5)
    again.save_log("event", run.path("again-events.txt"))
    check_equal(read_saved_log(run.path("again-events.txt")), [
        HELD,
        "等候連線...",
        "已和 127.0.0.1 連線",
        RESUMED,
        "綠方認輸",
        SURRENDER,
    ], "event log of the copy started again")


def scenario_closed_copy_resumes(run):
    """The caller's player closes the program in the middle of a game (Ctrl+Q,
    確定): the copy tells its peer that it holds the game and will come back,
    and ends; the peer says so and holds the game. Started again with the
    same folders, the copy dials and the game goes on."""
    waiting, joining, red, green = game_two_moves_in(run, held_by=("joining",))

    joining.click_at(470, 380)
    joining.desk.wait_focus(joining.main.wid)
    joining.desk.key("ctrl+q")
    joining.answer(yes=True)            # 確定要結束嗎?
    wait_until("the closed copy to end", lambda: joining.process.poll() is not None, 8)
    check_equal(joining.process.returncode, 0, "exit code of the closed copy")
    wait_unlinked(waiting)
    check_game_display(waiting, "gray", False)
    check_equal(len(held_moves(joining) or []), 2, "moves the closed copy kept on disk")

    again = run.copy("joining", ["/j", LOOPBACK])  # the same folders
    again.wait_shown(timeout=20)
    again.place(0, 520)
    for c in (waiting, again):
        c.wait_for("the game to go on", lambda c=c: c.lamp() == "red" and
                   c.button_enabled("SurrenderButton"), timeout=10)
    waiting.wait_board(red)
    again.wait_board(green)
    play(waiting, red, again, green, (2, 6), (3, 6))
    check_game_display(again, "green", True)
    waiting.save_log("event", run.path("waiting-events.txt"))
    check_equal(read_saved_log(run.path("waiting-events.txt")), [
        "等候連線...",
        "已和 127.0.0.1 連線",
        "新局開始，紅子先下。不限時",
        "已中斷連線",
        "對方已離開，對局已保留，對方會回來",
        "已和 127.0.0.1 連線",
        RESUMED,
    ], "event log of the waiting copy")


def scenario_signalled_copy_holds(run):
    """SIGTERM (a logout, a shutdown, kill) to a copy in the middle of a game
    ends it as 結束 does, without the question: the peer hears that the copy
    holds the game and will come back, the copy keeps the game on disk, and
    it exits with 0 within 3 s."""
    waiting, joining, red, green = game_two_moves_in(run, held_by=("joining",))

    sent = time.monotonic()
    joining.process.send_signal(signal.SIGTERM)
    try:
        joining.process.wait(timeout=3)
    except subprocess.TimeoutExpired:
        raise TestFailure("the copy still runs 3 s after SIGTERM")
    figure("the copy ended %.2f s after SIGTERM" % (time.monotonic() - sent))
    check_equal(joining.process.returncode, 0, "exit code after SIGTERM")
    wait_unlinked(waiting)
    check_game_display(waiting, "gray", False)
    check_equal(len(held_moves(joining) or []), 2, "moves the ended copy kept on disk")
    waiting.save_log("event", run.path("waiting-events.txt"))
    check_equal(read_saved_log(run.path("waiting-events.txt"))[-2:], [
        "已中斷連線",
        "對方已離開，對局已保留，對方會回來",
    ], "the end of the waiting copy's event log")


class StartedElsewhere:
    """A copy the program started itself (a restart): stopped with the run."""

    def __init__(self, pid, window):
        self.pid = pid
        self.main = window

    def stop(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def new_copy_window(run, known_pids, timeout=20):
    """The main window of a copy that none of known_pids is."""
    def look():
        try:
            found = run.desk.run(["xdotool", "search", "--onlyvisible", "--name", "^Tolvan"])
        except TestFailure:
            return None  # none yet
        for wid in found.split():
            try:
                pid = int(run.desk.xdotool("getwindowpid", wid).strip())
            except (TestFailure, ValueError):
                continue
            if pid not in known_pids:
                return pid, run.desk.window(wid)
        return None
    return wait_until("a window of a new copy", look, timeout, interval=0.3)


def scenario_size_restart_keeps_game(run):
    """A copy holding a game cut off by its peer (killed) changes its window
    size and restarts at once: the new copy comes up at the new size, holds
    the game and waits for the call, and the peer started again goes on with
    the game."""
    waiting, joining, red, green = game_two_moves_in(run, held_by=("waiting", "joining"))
    os.kill(joining.pid, signal.SIGKILL)
    joining.process.wait(timeout=5)
    waiting.wait_for("the game held", lambda: waiting.lamp() == "gray", timeout=10)
    wait_unlinked(waiting)

    waiting.click_at(470, 380)
    waiting.desk.wait_focus(waiting.main.wid)
    # 選項(&O) → 視窗大小(&Z) → 150 % (the third size), then the restart question.
    waiting.desk.key("alt+o")
    time.sleep(0.3)
    waiting.desk.key("z")
    time.sleep(0.3)
    waiting.desk.key("Down", "Down", "Return")
    waiting.answer(yes=True)
    wait_until("the old copy to end", lambda: waiting.process.poll() is not None, 8)
    check_equal(waiting.process.returncode, 0, "exit code of the restarted copy")

    pid, window = new_copy_window(run, {waiting.pid, joining.pid})
    run.copies.append(StartedElsewhere(pid, window))
    # Out of the way, mostly below the display, so the two never overlap.
    run.desk.move_window(window.wid, 0, 560)
    wide = int(round(1.5 * 780))
    check(abs(window.width - wide) <= 2,
          "the new copy is %d wide, not %d (150 %%)" % (window.width, wide))

    again = run.copy("joining", ["/j", LOOPBACK])  # the same folders
    again.wait_shown(timeout=20)
    again.place(0, 0)
    again.wait_for("the game to go on", lambda: again.lamp() == "red" and
                   not again.button_enabled("NewGameButton"), timeout=15)
    again.wait_board(green)


def scenario_ipv6_and_names(run):
    """"/j" with a 40-character host name that only the namespace's hosts
    file knows, kept whole; then a caller over IPv6, shown in brackets."""
    waiting = run.copy("waiting", ["/w"])
    by_name = run.copy("by-name", ["/j", LONG_HOST])
    waiting.wait_shown()
    waiting.place(0, 0)
    by_name.wait_shown(timeout=20)
    by_name.place(600, 0)
    wait_linked(waiting, by_name)
    by_name.click("DisconnectButton")
    by_name.answer(yes=True)
    wait_unlinked(waiting, by_name)
    settings = open(os.path.join(by_name.workdir, "config", "Brenmoor", "Chess.ini"), encoding="utf-8").read()
    check(re.search(r"^IP=%s$" % re.escape(LONG_HOST), settings, re.M), "the host name was not kept whole:\n" + settings)

    by_v6 = run.copy("by-ipv6", ["/j", "::1"])
    by_v6.wait_shown(timeout=20)
    by_v6.place(600, 520)
    wait_linked(waiting, by_v6)
    for c in (waiting, by_name, by_v6):
        c.save_log("event", run.path("%s-events.txt" % c.name))
    check_equal(read_saved_log(run.path("by-name-events.txt")), [
        CONNECTING, "已連線到 " + LONG_HOST, "已中斷連線",
    ], "event log of the copy that dialled the name")
    check_equal(read_saved_log(run.path("by-ipv6-events.txt")), [
        CONNECTING, "已連線到 [::1]",
    ], "event log of the copy that dialled ::1")
    check_equal(read_saved_log(run.path("waiting-events.txt")), [
        "等候連線...", "已和 127.0.0.1 連線", "已中斷連線", "已和 [::1] 連線",
    ], "event log of the waiting copy")


# ---------------------------------------------------------------------------
# Following and keeping a game: the move lists, the marks, the game files and
# a record opened and stepped through.

MOVE_LIST = (580, 0, 200, 380)  # the list's rows in client pixels


def is_mark_red(r, g, b):
    return r > 150 and g < 100 and b < 90


def check_marks(copy, frm, to, image):
    """The corner marks of the last move frame its from and to points."""
    for c, r in (frm, to):
        left, top = 40 * c - 36, 40 * r - 34
        # The upper left corner's arms lie just outside the piece's box.
        arm = image.count((left - 3, top - 3, 9, 3), is_mark_red)
        check(arm >= 6, "%s: no last-move mark at %r (%d marked pixels)" % (copy.name, (c, r), arm))


def iccs_moves(path):
    with open(path, "rb") as f:
        text = f.read().decode("utf-8")  # records are kept in UTF-8
    return re.findall(r"\b[A-I]\d-[A-I]\d\b", text)


def scenario_records(run):
    waiting, joining = linked_copies(run)
    for c in (waiting, joining):
        c.wait_for("the opponent in the title",
                   lambda c=c: c.title() == "Tolvan — 對 127.0.0.1", timeout=5)
    red, green = start_plain_game(waiting, joining, time_index=0)

    plays = [(waiting, (2, 8), (5, 8)),     # 炮八平五
             (joining, (2, 10), (3, 8)),    # 馬8進7
             (waiting, (8, 10), (7, 8))]    # 馬二進三
    for mover, frm, to in plays:
        if mover is waiting:
            play(waiting, red, joining, green, frm, to)
        else:
            play(joining, green, waiting, red, frm, to)
    time.sleep(0.5)
    seen_w, seen_j = waiting.screen(), joining.screen()
    check(seen_w.crop(MOVE_LIST).rgb == seen_j.crop(MOVE_LIST).rgb,
          "the two move lists do not show the same rows")
    run.keep_picture(waiting, "records-list")
    check_marks(waiting, (8, 10), (7, 8), seen_w)
    check_marks(joining, mirror((8, 10)), mirror((7, 8)), seen_j)

    joining.click("SurrenderButton")
    joining.answer(True)
    wait_until("the game's end on the waiting copy",
               lambda: waiting.button_enabled("NewGameButton"), 10)

    folders = [os.path.join(c.workdir, "data", "Tolvan", "games") for c in (waiting, joining)]
    files = [sorted(os.listdir(f)) if os.path.isdir(f) else [] for f in folders]
    check_equal([len(f) for f in files], [1, 1], "game files kept by each copy")
    kept = [os.path.join(folder, names[0]) for folder, names in zip(folders, files)]
    moves = [iccs_moves(path) for path in kept]
    check_equal(moves[0], ["B2-E2", "H9-G7", "H0-G2"], "the moves in the waiting copy's file")
    check_equal(moves[1], moves[0], "the moves in the joining copy's file")

    # The joining copy's file opened on the waiting copy, seen from red's side.
    # Without a window manager the keyboard comes to a window by a click into it.
    waiting.click_at(470, 380)
    waiting.desk.wait_focus(waiting.main.wid)
    waiting.desk.key("alt+f")
    time.sleep(0.3)
    waiting.desk.key("o")
    chooser = waiting.dialog(r"^開啟棋譜")
    waiting.desk.wait_focus(chooser.wid)
    waiting.desk.key("ctrl+a")
    waiting.desk.type(kept[1])
    waiting.desk.key("Return")
    waiting.desk.wait_window_gone(waiting.pid, chooser.wid)
    waiting.wait_board(red)
    # A click on red's first move shows the position after it; the arrow keys
    # walk on through the list.
    after_one = Board("red").move((2, 8), (5, 8))
    waiting.click_at(652, 37)
    waiting.wait_board(after_one)
    waiting.desk.key("Right")
    waiting.wait_board(Board("red").move((2, 8), (5, 8)).move(mirror((2, 10)), mirror((3, 8))))
    waiting.desk.key("Left")
    waiting.wait_board(after_one)
    run.keep_picture(waiting, "records-review")

def wait_answered(copy, board, timeout=20):
    """Until the copy shows `board` (our move made) and then some other
    change: the computer's answer, often there before our move is seen alone."""
    seen = []
    ours = board.rows()

    def answered():
        seen[:] = copy.board()
        changes = [(a, b) for row, want in zip(seen, ours) for a, b in zip(row, want) if a != b]
        # A green piece left its point and came down on another, maybe ours.
        return len(changes) == 2 and ("-", "g") in changes and changes.count(("-", "g")) == 1

    wait_until("the computer's answer on %s" % copy.name, answered, timeout, interval=0.2)
    return list(seen)


class Skipped(Exception):
    """What a scenario needs is not here."""


def start_computer_game(player):
    """Shows the copy at the top left and starts a game against the computer
    with the dialog's defaults (電腦 → 與電腦對弈, Enter)."""
    player.wait_shown()
    player.place(0, 0)
    player.click_at(470, 380)
    player.desk.wait_focus(player.main.wid)
    player.desk.key("alt+c")
    time.sleep(0.3)
    player.desk.key("c")
    dialog = player.dialog(r"^與電腦對弈")
    player.desk.wait_focus(dialog.wid)
    player.desk.key("Return")  # 執紅, no limit, no handicap, level 1
    player.desk.wait_window_gone(player.pid, dialog.wid)


def scenario_computer_game(run):
    """A game against Debian's engine at the fastest level, by clicks: the
    computer's answers come on the board, and the record names it."""
    if not shutil.which("fairy-stockfish") and not os.path.exists("/usr/games/fairy-stockfish"):
        raise Skipped("no fairy-stockfish here")
    player = run.copy("player", [])
    start_computer_game(player)
    # The opening shows from the start: the game runs once 投降 can be pressed.
    player.wait_for("the game against the computer",
                    lambda: player.button_enabled("SurrenderButton"), timeout=20)
    board = Board("red")
    player.wait_board(board, timeout=20)
    for frm, to in [((8, 8), (5, 8)),     # 炮二平五
                    ((8, 10), (7, 8))]:   # 馬二進三
        board.move(frm, to)
        player.move(frm, to)
        board.cells = [list(row) for row in wait_answered(player, board)]
    run.keep_picture(player, "computer-game")
    player.click("SurrenderButton")
    player.answer(True)
    folder = os.path.join(player.workdir, "data", "Tolvan", "games")

    def record_names_computer():
        names = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
        if len(names) != 1:
            return False
        with open(os.path.join(folder, names[0]), "rb") as f:
            text = f.read().decode("utf-8")
        return "Fairy-Stockfish" in text and "等級 1" in text and len(iccs_moves(os.path.join(folder, names[0]))) >= 4

    wait_until("the record naming the computer", record_names_computer, 10)


FAKE_ENGINE = os.path.join(os.path.dirname(HERE), "engine", "fake-engine.py")


def process_gone(pid):
    """No such process, or one that has ended and waits only to be reaped."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            stat = f.read()
    except FileNotFoundError:
        return True
    return stat[stat.rindex(")") + 2] == "Z"


def computer_game_with_stubborn_engine(run, name):
    """A copy playing an engine that ignores "quit", the end of its input and
    SIGTERM; the copy and the engine's process id."""
    pid_file = run.path("%s-engine.pid" % name)
    player = run.copy(name, [],
                      {"TOLVAN_FAKE_ENGINE": "stubborn", "TOLVAN_FAKE_PID_FILE": pid_file},
                      settings="Engine=%s\n" % FAKE_ENGINE)
    start_computer_game(player)
    player.wait_for("the game against the computer",
                    lambda: player.button_enabled("SurrenderButton"), timeout=20)
    with open(pid_file) as f:
        engine = int(f.read())
    check(not process_gone(engine), "the engine runs during the game")
    return player, engine


def check_ended_with_engine(player, engine, started, how):
    wait_until("the program to end", lambda: player.process.poll() is not None, 10)
    took = time.monotonic() - started
    check_equal(player.process.returncode, 0, "exit code after %s" % how)
    if not process_gone(engine):
        os.kill(engine, signal.SIGKILL)  # nothing left behind by a failed run
        raise TestFailure("the engine %d outlives the program (%s)" % (engine, how))
    check(took < 3, "the program took %.2f s to end after %s" % (took, how))
    figure("program and engine ended %.2f s after %s" % (took, how))


def scenario_engine_ends_on_quit(run):
    """A game against an engine that ignores "quit", the end of its input and
    SIGTERM: the player quits with Ctrl+Q and 確定, and the program ends within
    3 s, its engine before it; the same for SIGTERM to the program. Prints the
    times it took."""
    player, engine = computer_game_with_stubborn_engine(run, "player")
    player.click_at(470, 380)
    player.desk.wait_focus(player.main.wid)
    player.desk.key("ctrl+q")
    box = player.dialog(r"^Tolvan$")
    player.desk.wait_focus(box.wid)
    started = time.monotonic()
    player.desk.key("alt+y")  # 確定要結束嗎?
    check_ended_with_engine(player, engine, started, "確定")

    player, engine = computer_game_with_stubborn_engine(run, "signalled")
    started = time.monotonic()
    player.process.send_signal(signal.SIGTERM)
    check_ended_with_engine(player, engine, started, "SIGTERM")


class Launched:
    """A copy the desktop started, known by the process id its command wrote."""

    def __init__(self, pid):
        self.pid = pid

    def _gone(self):
        try:
            os.kill(self.pid, 0)
        except ProcessLookupError:
            return True
        # Ended but not yet reaped by whoever started it counts as gone.
        with open("/proc/%d/stat" % self.pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"

    def stop(self):
        for sig in (signal.SIGTERM, signal.SIGKILL):
            if self._gone():
                return
            os.kill(self.pid, sig)
            deadline = time.monotonic() + 5
            while time.monotonic() < deadline and not self._gone():
                time.sleep(0.1)


DESKTOP_FILE = os.path.join(os.path.dirname(os.path.dirname(HERE)), "docs", "tolvan.desktop")
PGN_TYPES = ("application/x-chess-pgn", "application/vnd.chess-pgn")


def scenario_desktop_opens_record(run):
    """The menu entry installed in a private data folder as the default for
    PGN files, and a record opened with `gio open`, as a file manager's
    double-click opens it: the program starts with the file and shows it."""
    gio = shutil.which("gio")
    if not gio or not shutil.which("update-desktop-database"):
        raise Skipped("gio or update-desktop-database is not installed")
    home = os.path.join(run.workdir, "desktop")
    data, config, runtime, bin_dir = (os.path.join(home, d)
                                      for d in ("data", "config", "runtime", "bin"))
    apps = os.path.join(data, "applications")
    for folder in (apps, os.path.join(config, "Brenmoor"), bin_dir):
        os.makedirs(folder)
    os.makedirs(runtime, mode=0o700)
    with open(os.path.join(config, "Brenmoor", "Chess.ini"), "w") as f:
        f.write("[General]\nRouterPort=0\n")
    shutil.copy(DESKTOP_FILE, apps)
    # As a package's installation does: the entry's types go into the folder's cache.
    subprocess.run(["update-desktop-database", apps], check=True, timeout=30)
    # The player's choice among the programs that take PGN files.
    with open(os.path.join(config, "mimeapps.list"), "w") as f:
        f.write("[Default Applications]\n" + "".join("%s=tolvan.desktop\n" % t for t in PGN_TYPES))
    # The entry's "tolvan" is this stand-in, which notes how it was called.
    pid_file, args_file = os.path.join(home, "pid"), os.path.join(home, "args")
    command = os.path.join(bin_dir, "tolvan")
    with open(command, "w") as f:
        f.write("#!/bin/sh\necho $$ > '%s'\nprintf '%%s\\n' \"$@\" > '%s'\nexec '%s' \"$@\"\n"
                % (pid_file, args_file, run.program))
    os.chmod(command, 0o755)
    record = os.path.join(home, "紅方-綠方-20261214.pgn")
    with open(record, "w", encoding="utf-8") as f:
        f.write('[Event "x"]\n\n1. h2e2 h9g7 *\n')

    env = run.desk.env()
    env.update({"XDG_DATA_HOME": data, "XDG_CONFIG_HOME": config, "XDG_RUNTIME_DIR": runtime,
                "PATH": bin_dir + os.pathsep + env.get("PATH", "/usr/bin:/bin"),
                "GIO_USE_VFS": "local", "QT_QPA_PLATFORM": "xcb",
                "LC_ALL": "C.UTF-8", "LANG": "C.UTF-8"})
    env.pop("QT_SCALE_FACTOR", None)
    # The entry itself says it takes records, whatever the player chose.
    for pgn in PGN_TYPES:
        known = subprocess.run([gio, "mime", pgn], env=env, capture_output=True, timeout=30)
        registered = known.stdout.decode(errors="replace").split("Registered applications:")
        check(len(registered) == 2 and "tolvan.desktop" in registered[1].split(":")[0],
              "the entry is not registered for %s: %s" % (pgn, known.stdout.decode(errors="replace")))
    # To a file, not a pipe: the program inherits gio's output and keeps a pipe open.
    with open(os.path.join(home, "gio.log"), "wb") as log:
        opened = subprocess.run([gio, "open", record], env=env, stdout=log,
                                stderr=subprocess.STDOUT, timeout=30)
    check_equal(opened.returncode, 0, "gio open's exit code (output in gio.log)")
    wait_until("the program to be started", lambda: os.path.getsize(pid_file) > 0
               if os.path.exists(pid_file) else False, 15)
    with open(pid_file) as f:
        launched = Launched(int(f.read()))
    run.copies.append(launched)
    with open(args_file, encoding="utf-8") as f:
        check_equal(f.read().splitlines(), [record], "the program's arguments")
    run.desk.find_window(launched.pid, r"^Tolvan — 紅方-綠方-20261214\.pgn$", 15)


SCENARIOS = {
    "two_copies": scenario_two_copies,
    "peer_joins": scenario_peer_joins,
    "peer_calls": scenario_peer_calls,
    "records": scenario_records,
    "dead_link_plain": scenario_dead_link_plain,
    "dead_link_ours": scenario_dead_link_ours,
    "resume_refused": scenario_resume_refused,
    "killed_copy_resumes": scenario_killed_copy_resumes,
    "closed_copy_resumes": scenario_closed_copy_resumes,
    "signalled_copy_holds": scenario_signalled_copy_holds,
    "size_restart_keeps_game": scenario_size_restart_keeps_game,
    "ipv6_and_names": scenario_ipv6_and_names,
    "computer_game": scenario_computer_game,
    "engine_ends_on_quit": scenario_engine_ends_on_quit,
    "desktop_opens_record": scenario_desktop_opens_record,
}
# computer_game and engine_ends_on_quit need no port of their own, so no other
# run's copy on 2003 holds them up.
NAMESPACED = {"dead_link_plain", "dead_link_ours", "resume_refused", "killed_copy_resumes",
              "closed_copy_resumes", "ipv6_and_names", "computer_game", "engine_ends_on_quit",
              "signalled_copy_holds", "size_restart_keeps_game"}
SKIPPED = 77


def run_in_namespace(name, args):
    """Runs one scenario again in a network namespace of its own, with a
    hosts file that knows LONG_HOST."""
    hosts = tempfile.NamedTemporaryFile("w", prefix="tolvan-hosts-", suffix=".txt", delete=False)
    hosts.write("127.0.0.1 localhost\n::1 localhost ip6-localhost\n127.0.0.1 %s\n" % LONG_HOST)
    hosts.close()
    command = [NETNS, "--hosts", hosts.name, sys.executable, os.path.abspath(__file__),
               "--tolvan", args.tolvan, "--scenario", name]
    if args.keep:
        command.append("--keep")
    try:
        return subprocess.run(command, timeout=290).returncode
    finally:
        os.unlink(hosts.name)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--tolvan", required=True, help="the program to test")
    ap.add_argument("--scenario", action="append", choices=sorted(SCENARIOS),
                    help="run only these (default: all)")
    ap.add_argument("--keep", action="store_true", help="keep the artefacts of a passing run")
    ap.add_argument("--screenshots", help="folder for the README pictures (game.png, chat-log.png)")
    args = ap.parse_args(argv)

    program = os.path.abspath(args.tolvan)
    if not os.access(program, os.X_OK):
        print("not a program: %s" % program, file=sys.stderr)
        return 2
    screenshots = os.path.abspath(args.screenshots) if args.screenshots else None
    if screenshots:
        os.makedirs(screenshots, exist_ok=True)

    failed = []
    skipped = 0
    for name in args.scenario or list(SCENARIOS):
        if name in NAMESPACED and not os.environ.get("TOLVAN_NETNS"):
            code = run_in_namespace(name, args)
            if code == SKIPPED:
                print("SKIP %s: no network namespace can be made here" % name)
                skipped += 1
            elif code != 0:
                failed.append(name)
            continue
        workdir = tempfile.mkdtemp(prefix="tolvan-system-%s-" % name)
        started = time.monotonic()
        try:
            with Run(program, workdir, screenshots) as run:
                SCENARIOS[name](run)
        except Skipped as why:
            print("SKIP %s: %s" % (name, why))
            skipped += 1
            shutil.rmtree(workdir, ignore_errors=True)
            continue
        except Exception:
            failed.append(name)
            print("FAIL %s (%.1f s)" % (name, time.monotonic() - started))
            traceback.print_exc(file=sys.stdout)
            print("artefacts kept in %s" % workdir)
            continue
        print("PASS %s (%.1f s)" % (name, time.monotonic() - started))
        if args.keep:
            print("artefacts kept in %s" % workdir)
        else:
            shutil.rmtree(workdir, ignore_errors=True)
        sys.stdout.flush()
    if failed:
        return 1
    return SKIPPED if skipped and skipped == len(args.scenario or SCENARIOS) else 0


if __name__ == "__main__":
    sys.exit(main())
