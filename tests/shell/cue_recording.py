#!/usr/bin/env python3
"""Plays the sound cues through the program's cue player into a private
PulseAudio server with a null sink, records the sink's monitor, and checks
from the energy envelope that every cue was heard: from its first millisecond
(as loud as the cue itself) to its end, or cut short only where the next cue
starts.

    cue_recording.py --player build/tolvan-cueplay --sounds resources/sounds
                     [--keep] [--report]

The server is started here, with no system-wide configuration, in a temporary
folder; no sound card is needed. Exits 77 (skipped) only if the server cannot
be started. --report prints the counts and exits 0 even when cues were lost,
to compare players; --keep leaves the recording and the logs in the folder.
"""
import argparse
import array
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import wave

SKIPPED = 77
RATE = 44100  # the null sink's rate, and the recording's
SINK = "tolvan_test"
WINDOW_MS = 5  # the energy envelope is the peak of each window
LOUD = 0.01  # -40 dBFS: above it a window is heard
JOIN_MS = 50  # quieter stretches this short do not split a sound in two
MATCH_MS = 100  # how far a sound may start from where its cue should start
SETTLE_S = 0.5  # recording before the first cue and after the last one

# A move clock running out: eleven ticks a second apart. Eight moves at the pace
# the window makes them, each followed by its 300 ms pause after sending a
# line, which blocks the player's caller. The two cuts the program makes on
# purpose: a captured general's "win" cut by the move's "putpiece", and the
# last "clock" tick cut at once by "lose". Between the parts the output has
# time to rest, so each part also wakes it.
REST = "2500"
PARTS = [
    ("clock ticks", [("clock", "1000")] * 10 + [("clock", REST)]),
    ("moves", [("putpiece", "300,sleep")] * 7 + [("putpiece", REST)]),
    ("cuts", [("win", "300,sleep"), ("putpiece", REST), ("clock", "0"), ("lose", REST)]),
]
SCRIPT = [step for _, steps in PARTS for step in steps]
CUE_FILES = {
    "putpiece": "WAVE1.wav",
    "message": "WAVE2.wav",
    "win": "WAVE3.wav",
    "lose": "WAVE4.wav",
    "clock": "WAVE5.wav",
    "disconnect": "WAVE6.wav",
    "connect": "WAVE7.wav",
}


class Skip(Exception):
    pass


def wait_until(what, test, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if test():
            return
        time.sleep(0.05)
    raise RuntimeError("timed out waiting for " + what)


def stop(process, seconds=5):
    if process.poll() is None:
        process.send_signal(signal.SIGINT)
        try:
            process.wait(seconds)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class SoundServer:
    """A PulseAudio daemon of its own: a null sink and a socket in `folder`."""

    def __init__(self, folder):
        self.folder = folder
        self.env = dict(os.environ)
        for name in ("HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "PULSE_STATE_PATH"):
            os.makedirs(os.path.join(folder, name.lower()), mode=0o700)
            self.env[name] = os.path.join(folder, name.lower())
        pulse_config = os.path.join(self.env["XDG_CONFIG_HOME"], "pulse")
        os.makedirs(pulse_config)
        # Empty configuration of our own, so the system-wide files are not read.
        open(os.path.join(pulse_config, "daemon.conf"), "w").close()
        client_conf = os.path.join(pulse_config, "client.conf")
        with open(client_conf, "w") as conf:
            conf.write("autospawn = no\n")
        self.socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "native")
        self.env["PULSE_RUNTIME_PATH"] = os.path.join(self.env["XDG_RUNTIME_DIR"], "pulse")
        self.env["PULSE_CLIENTCONFIG"] = client_conf
        self.env["PULSE_SERVER"] = "unix:" + self.socket
        self.env.pop("DISPLAY", None)
        self.log_path = os.path.join(folder, "pulseaudio.log")
        self.process = None

    def start(self):
        if not shutil.which("pulseaudio") or not shutil.which("parec"):
            raise Skip("pulseaudio or parec is not installed")
        command = [
            "pulseaudio", "-n", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1",
            "--realtime=no", "--high-priority=no", "--log-target=stderr",
            "-L", "module-native-protocol-unix socket=%s auth-anonymous=1" % self.socket,
            "-L", "module-null-sink sink_name=%s rate=%d channels=2" % (SINK, RATE),
        ]
        log = open(self.log_path, "w")
        try:
            self.process = subprocess.Popen(command, env=self.env, stdout=log, stderr=log,
                                            stdin=subprocess.DEVNULL)
        finally:
            log.close()
        try:
            wait_until("the sound server", self.ready, 10)
        except RuntimeError:
            self.stop()
            raise Skip("pulseaudio did not start:\n" + self.log_tail())

    def ready(self):
        if self.process.poll() is not None:
            raise RuntimeError("pulseaudio ended")
        try:
            result = subprocess.run(["pactl", "info"], env=self.env, capture_output=True,
                                    timeout=5)
        except subprocess.TimeoutExpired:
            return False
        return result.returncode == 0

    def log_tail(self):
        with open(self.log_path, errors="replace") as log:
            return "".join(log.readlines()[-15:])

    def stop(self):
        if self.process:
            stop(self.process)


def record_cues(server, player, folder):
    """Plays SCRIPT while recording the sink; returns (recording, [(cue, ms)])."""
    raw = os.path.join(folder, "recording.raw")
    # A recorder that asks for low latency makes the null sink render in small
    # steps, in time, as a sound card's sink does.
    recorder = subprocess.Popen(
        ["parec", "--device=%s.monitor" % SINK, "--raw", "--format=s16le",
         "--rate=%d" % RATE, "--channels=1", "--latency-msec=10", raw],
        env=server.env, stdin=subprocess.DEVNULL)
    try:
        bytes_per_second = RATE * 2
        wait_until("the recording", lambda: os.path.exists(raw)
                   and os.path.getsize(raw) > SETTLE_S * bytes_per_second, 10)
        start = os.path.getsize(raw) / bytes_per_second
        steps = ["%s,%s" % step for step in SCRIPT]
        with open(os.path.join(folder, "player.log"), "w") as log:
            result = subprocess.run([player] + steps, env=server.env, stdout=subprocess.PIPE,
                                    stderr=log, text=True, timeout=60)
        if result.returncode != 0:
            raise RuntimeError("%s exited with %d" % (player, result.returncode))
        time.sleep(SETTLE_S)
    finally:
        stop(recorder)
    cues = []
    for line in result.stdout.splitlines():
        word, name, ms = line.split()
        if word == "cue":
            cues.append((name, int(ms) + start * 1000))
    samples = array.array("h")
    with open(raw, "rb") as data:
        samples.frombytes(data.read())
    if sys.byteorder != "little":
        samples.byteswap()
    return [s / 32768 for s in samples], cues


def envelope(samples, rate):
    width = rate * WINDOW_MS // 1000
    return [max(map(abs, samples[i:i + width])) for i in range(0, len(samples) - width + 1, width)]


def sounds(levels):
    """Stretches of loud windows, as [start ms, end ms, peak]."""
    found = []
    for i, level in enumerate(levels):
        if level < LOUD:
            continue
        if found and i * WINDOW_MS - found[-1][1] < JOIN_MS:
            found[-1][1] = (i + 1) * WINDOW_MS
            found[-1][2] = max(found[-1][2], level)
        else:
            found.append([i * WINDOW_MS, (i + 1) * WINDOW_MS, level])
    return found


def profile(path):
    """The envelope of a cue from its first loud window to its last."""
    with wave.open(path) as cue:
        channels, width, rate = cue.getnchannels(), cue.getsampwidth(), cue.getframerate()
        data = cue.readframes(cue.getnframes())
    if width == 1:
        values = [(b - 128) / 128 for b in data]
    else:
        words = array.array("h")
        words.frombytes(data)
        if sys.byteorder != "little":
            words.byteswap()
        values = [w / 32768 for w in words]
    mono = [sum(values[i:i + channels]) / channels for i in range(0, len(values), channels)]
    levels = envelope(mono, rate)
    loud = [i for i, level in enumerate(levels) if level >= LOUD]
    return levels[loud[0]:loud[-1] + 1]


def peak(levels, ms):
    """The loudest window of a cue's first `ms` milliseconds."""
    return max(levels[:max(1, -(-int(ms) // WINDOW_MS))])


def bursts(cues, profiles):
    """Groups the cues into what should sound without a break: a cue that
    starts while the one before still sounds cuts it. Each burst is (start ms,
    expected length ms, expected peak, [cue])."""
    groups = []
    cuts = False
    for i, (name, at) in enumerate(cues):
        following = cues[i + 1][1] if i + 1 < len(cues) else None
        full = len(profiles[name]) * WINDOW_MS
        heard = full
        if not cuts:
            groups.append([at, 0, 0, []])
        cuts = following is not None and following - at < full + JOIN_MS
        if cuts:
            heard = max(0, min(full, following - at))
        group = groups[-1]
        group[1] = at + heard - group[0]
        if heard > 0:
            group[2] = max(group[2], peak(profiles[name], heard))
        group[3].append(name)
    return groups


def align(groups, found):
    """The delay from a cue call to its sound: the one that lines up the most."""
    best = (0, 0, 0)
    for start, _, _, _ in groups:
        for begin, _, _ in found:
            delay = begin - start
            if not 0 <= delay <= 1000:
                continue
            errors = [min(abs(f[0] - s - delay) for f in found) for s, _, _, _ in groups]
            matched = [e for e in errors if e <= MATCH_MS / 2]
            score = (len(matched), -sum(matched))
            if score > best[:2]:
                best = (score[0], score[1], delay)
    return best[2]


def part_of(cue_index):
    for name, steps in PARTS:
        if cue_index < len(steps):
            return name
        cue_index -= len(steps)
    return "extra"


def judge(groups, found):
    """Counts per part of the script: cues heard in full, cut by the next
    cue, cut short, clipped (a start too quiet: its first milliseconds
    missing), lost; and sounds that belong to no cue."""
    delay = align(groups, found)
    counts = {name: {} for name, _ in PARTS}
    used = set()
    lines = []
    cue_index = 0
    for start, length, loudest, members in groups:
        candidates = [i for i, (b, _, _) in enumerate(found)
                      if i not in used and abs(b - start - delay) <= MATCH_MS]
        if not candidates:
            outcome = ["lost"] * len(members)
            got = None
        else:
            index = min(candidates, key=lambda i: abs(found[i][0] - start - delay))
            used.add(index)
            got = found[index][1] - found[index][0]
            if got < length - (30 + 0.1 * length):
                last = "cut short"
            elif found[index][2] < 0.8 * loudest:
                last = "clipped"
            else:
                last = "in full"
            outcome = ["cut by the next"] * (len(members) - 1) + [last]
        for result in outcome:
            tally = counts.setdefault(part_of(cue_index), {})
            tally[result] = tally.get(result, 0) + 1
            cue_index += 1
        lines.append("%8.0f ms  %-14s expected %4.0f ms peak %.2f, heard %s" % (
            start, "+".join(members), length, loudest,
            "nothing" if got is None else "%4.0f ms peak %.2f" % (got, found[index][2])))
    stray = [found[i] for i in range(len(found)) if i not in used]
    return delay, counts, stray, lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--player", required=True)
    parser.add_argument("--sounds", required=True)
    parser.add_argument("--keep", action="store_true")
    parser.add_argument("--report", action="store_true")
    args = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="tolvan-cues-")
    server = SoundServer(folder)
    try:
        server.start()
        recording, cues = record_cues(server, args.player, folder)
    except Skip as why:
        print("[  SKIPPED ] cue recording: %s" % why)
        shutil.rmtree(folder, ignore_errors=True)
        return SKIPPED
    finally:
        server.stop()

    profiles = {name: profile(os.path.join(args.sounds, file))
                for name, file in CUE_FILES.items()}
    groups = bursts(cues, profiles)
    found = sounds(envelope(recording, RATE))
    delay, counts, stray, lines = judge(groups, found)

    print("\n".join(lines))
    print("delay from call to sound: %.0f ms" % delay)
    for name, outcome in counts.items():
        print("%-12s %s" % (name, ", ".join("%d %s" % (n, what) for what, n in outcome.items())))
    if stray:
        print("sounds belonging to no cue: %s"
              % ", ".join("%.0f-%.0f ms" % (s[0], s[1]) for s in stray))
    failed = stray or any(what not in ("in full", "cut by the next")
                          for c in counts.values() for what in c)
    if args.keep or failed:
        print("recording and logs kept in " + folder)
    else:
        shutil.rmtree(folder, ignore_errors=True)
    if failed and not args.report:
        print("FAILED: a cue was lost, clipped or cut short")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
