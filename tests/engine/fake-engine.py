#!/usr/bin/env python3
# A UCI engine that misbehaves on purpose, for the engine layer's tests. The
# mode comes from TOLVAN_FAKE_ENGINE:
#   normal     answers like a real engine: an info line, then its move
#   crash      dies at "go"
#   hang       stops answering at "go"
#   mute       never answers "uci"
#   binary     writes bytes that are no text at "go"
#   endless    writes one line without end at "go"
#   chatter    writes meaningless lines without end at "go"
#   badmove    answers "go" with a best move that is no move
#   illegal    answers "go" with a chariot jumping its own soldier
#   script     plays the moves of TOLVAN_FAKE_MOVES (UCI, spaces between)
#              in turn, then answers "bestmove (none)"
#   stubborn   answers like normal but will not end: it ignores "quit", the
#              end of its input and SIGTERM (only SIGKILL ends it; it gives up
#              by itself after a minute, so that a failed test leaves nothing)
# TOLVAN_FAKE_SCORE is the score it reports for its own side, in centipawns.
# TOLVAN_FAKE_NAME is the "id name" it gives (UTF-8).
# TOLVAN_FAKE_PID_FILE, when set, is where it writes its process id.
# TOLVAN_FAKE_LOG, when set, is a file it appends every line it reads to.
import os
import signal
import sys
import time

mode = os.environ.get("TOLVAN_FAKE_ENGINE", "normal")
score = int(os.environ.get("TOLVAN_FAKE_SCORE", "12"))
script = os.environ.get("TOLVAN_FAKE_MOVES", "").split()
name = os.environ.get("TOLVAN_FAKE_NAME", "Fake Engine 1")
out = sys.stdout.buffer
STUBBORN_LIFETIME = 60

if mode == "stubborn":
    signal.signal(signal.SIGTERM, signal.SIG_IGN)
    signal.signal(signal.SIGHUP, signal.SIG_IGN)
    signal.signal(signal.SIGPIPE, signal.SIG_IGN)
if os.environ.get("TOLVAN_FAKE_PID_FILE"):
    with open(os.environ["TOLVAN_FAKE_PID_FILE"], "w") as f:
        f.write("%d\n" % os.getpid())


def say(line):
    out.write(line.encode() + b"\n")
    out.flush()


def go(words):
    if mode == "crash":
        os.kill(os.getpid(), signal.SIGSEGV)
    if mode == "hang":
        return
    if mode == "binary":
        out.write(b"info depth 1\x00\x01\x02\xff\xfe\n")
        out.flush()
        return
    if mode == "endless":
        while True:
            out.write(b"x" * 65536)
            out.flush()
    if mode == "chatter":
        while True:
            say("hello there")
    if mode == "badmove":
        say("bestmove z9z9")
        return
    if mode == "illegal":
        say("bestmove a1a5")
        return
    if mode == "script":
        if not script:
            say("bestmove (none)")
            return
        move = script.pop(0)
        say("info depth 1 multipv 1 score cp %d nodes 10 time 1 pv %s" % (score, move))
        say("bestmove " + move)
        return
    if "movetime" in words:
        time.sleep(int(words[words.index("movetime") + 1]) / 1000)
    say("info depth 1 multipv 1 score cp %d nodes 10 time 1 pv h3e3 h8e8" % score)
    say("bestmove h3e3 ponder h8e8")


log = open(os.environ["TOLVAN_FAKE_LOG"], "a") if os.environ.get("TOLVAN_FAKE_LOG") else None
for raw in sys.stdin:
    if log:
        log.write(raw)
        log.flush()
    words = raw.split()
    if not words:
        continue
    if words[0] == "uci":
        if mode == "mute":
            continue
        say("id name " + name)
        say("option name Skill Level type spin default 20 min -20 max 20")
        say("uciok")
    elif words[0] == "isready":
        say("readyok")
    elif words[0] == "go":
        go(words)
    elif words[0] == "stop" and mode == "normal":
        pass
    elif words[0] == "quit" and mode != "stubborn":
        break

if mode == "stubborn":
    time.sleep(STUBBORN_LIFETIME)
