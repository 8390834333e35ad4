#!/usr/bin/env python3
"""A stand-in for a copy of Tolvan 1.0.3 on the other end of the line.

It waits for a caller or calls out (loopback only), sends whatever lines it is
told, and records every byte it receives with the time it arrived, so a test
can check a real copy against exact bytes.

Use from the command line:

    tolvan_peer.py --wait 2003 --record rec.jsonl --script steps.txt
    tolvan_peer.py --connect 127.0.0.1 2003 --record rec.jsonl < steps.txt

Script lines (text lines are sent in Big5 with CR LF, like a copy does):

    send ver1.0.3          send one line
    raw 6d6f760d0a         send these bytes as they are (hex), nothing added
    sleep 300              wait this many milliseconds
    expect clk 10          wait up to 10 s for a received line starting "clk"
    close                  close the connection
    # comment

Each record is one JSON object per line: {"t": seconds since the peer
started, "hex": the bytes of the line with its line end, "text": the line
decoded from Big5}; the end of the connection is {"t": ..., "eof": true}.

Or import it: Peer.wait(port) / Peer.connect(host, port), then send_line,
send_raw, next_line, expect, lines, raw and close.
"""
import argparse
import json
import socket
import sys
import threading
import time

ENCODING = "big5"
LOOPBACK = "127.0.0.1"


def decode(data):
    return data.decode(ENCODING, errors="backslashreplace")


class Line:
    """One received line: its bytes with the CR LF, and when it came."""

    def __init__(self, t, data):
        self.t = t
        self.data = data

    @property
    def body(self):
        """The line without its CR LF, as bytes."""
        d = self.data
        if d.endswith(b"\n"):
            d = d[:-1]
        if d.endswith(b"\r"):
            d = d[:-1]
        return d

    @property
    def text(self):
        return decode(self.body)

    def __repr__(self):
        return "Line(%.3f, %r)" % (self.t, self.data)


class Peer:
    """One connection, read by a thread that keeps every line with its time."""

    def __init__(self, sock, clock_start=None, record=None):
        self.sock = sock
        self.start = clock_start if clock_start is not None else time.monotonic()
        self.record = record
        self.raw = b""
        self._pending = b""
        self._lines = []
        self.eof_at = None
        self._cond = threading.Condition()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    # -- opening -------------------------------------------------------------

    @classmethod
    def connect(cls, host, port, timeout=5.0, **kw):
        if host not in ("127.0.0.1", "localhost", "::1"):
            raise ValueError("the peer only speaks over loopback")
        sock = socket.create_connection((host, port), timeout=timeout)
        sock.settimeout(None)
        return cls(sock, **kw)

    @classmethod
    def listen(cls, port, host=LOOPBACK):
        server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        server.bind((host, port))
        server.listen(1)
        return server

    @classmethod
    def accept(cls, server, timeout=10.0, **kw):
        server.settimeout(timeout)
        sock, _ = server.accept()
        sock.settimeout(None)
        return cls(sock, **kw)

    @classmethod
    def wait(cls, port, timeout=10.0, **kw):
        server = cls.listen(port)
        try:
            return cls.accept(server, timeout, **kw)
        finally:
            server.close()

    # -- receiving -----------------------------------------------------------

    def now(self):
        return time.monotonic() - self.start

    def _read(self):
        while True:
            try:
                chunk = self.sock.recv(4096)
            except OSError:
                chunk = b""
            t = self.now()
            with self._cond:
                if not chunk:
                    self.eof_at = t
                    self._write_record({"t": round(t, 3), "eof": True})
                    self._cond.notify_all()
                    return
                self.raw += chunk
                self._pending += chunk
                while b"\n" in self._pending:
                    data, self._pending = self._pending.split(b"\n", 1)
                    line = Line(t, data + b"\n")
                    self._lines.append(line)
                    self._write_record({"t": round(t, 3), "hex": line.data.hex(), "text": line.text})
                self._cond.notify_all()

    def _write_record(self, obj):
        if self.record is not None:
            self.record.write(json.dumps(obj, ensure_ascii=False) + "\n")
            self.record.flush()

    def lines(self):
        with self._cond:
            return list(self._lines)

    def expect(self, prefix, timeout, after=0):
        """The first line from index `after` on whose bytes start with `prefix`
        (bytes, or text encoded in Big5); None when none came in time."""
        if isinstance(prefix, str):
            prefix = prefix.encode(ENCODING)
        deadline = time.monotonic() + timeout
        with self._cond:
            while True:
                for line in self._lines[after:]:
                    if line.body.startswith(prefix):
                        return line
                left = deadline - time.monotonic()
                if left <= 0 or self.eof_at is not None:
                    return None
                self._cond.wait(left)

    def wait_eof(self, timeout):
        deadline = time.monotonic() + timeout
        with self._cond:
            while self.eof_at is None:
                left = deadline - time.monotonic()
                if left <= 0:
                    return False
                self._cond.wait(left)
            return True

    # -- sending -------------------------------------------------------------

    def send_raw(self, data):
        self.sock.sendall(data)

    def send_line(self, text):
        data = text.encode(ENCODING) if isinstance(text, str) else text
        self.send_raw(data + b"\r\n")

    def close(self):
        try:
            self.sock.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.sock.close()
        self._reader.join(timeout=2)


def run_script(peer, steps, out):
    for n, step in enumerate(steps, 1):
        step = step.rstrip("\r\n")
        if not step.strip() or step.lstrip().startswith("#"):
            continue
        word, _, arg = step.partition(" ")
        if word == "send":
            peer.send_line(arg)
        elif word == "raw":
            peer.send_raw(bytes.fromhex(arg))
        elif word == "sleep":
            time.sleep(int(arg) / 1000.0)
        elif word == "expect":
            prefix, _, limit = arg.rpartition(" ")
            if not prefix:
                prefix, limit = limit, "10"
            line = peer.expect(prefix, float(limit))
            if line is None:
                out.write("line %d: no line starting %r within %s s\n" % (n, prefix, limit))
                return False
        elif word == "close":
            peer.close()
            return True
        else:
            out.write("line %d: unknown step %r\n" % (n, word))
            return False
    return True


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    side = ap.add_mutually_exclusive_group(required=True)
    side.add_argument("--wait", type=int, metavar="PORT", help="wait on 127.0.0.1:PORT for one caller")
    side.add_argument("--connect", nargs=2, metavar=("HOST", "PORT"), help="call a loopback address")
    ap.add_argument("--record", help="file for the received lines (JSON lines); default stdout")
    ap.add_argument("--script", help="file of steps; default stdin")
    ap.add_argument("--linger", type=float, default=1.0,
                    help="seconds to keep recording after the script ends (default 1)")
    ap.add_argument("--timeout", type=float, default=30.0, help="seconds to wait for the connection")
    args = ap.parse_args(argv)

    record = open(args.record, "w", encoding="utf-8") if args.record else sys.stdout
    if args.wait is not None:
        peer = Peer.wait(args.wait, timeout=args.timeout, record=record)
    else:
        peer = Peer.connect(args.connect[0], int(args.connect[1]), timeout=args.timeout, record=record)
    steps = open(args.script, encoding="utf-8") if args.script else sys.stdin
    ok = run_script(peer, steps, sys.stderr)
    if peer.eof_at is None:
        peer.wait_eof(args.linger)
        peer.close()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
