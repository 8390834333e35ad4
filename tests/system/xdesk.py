"""A private X display for the system tests, with a mouse, a keyboard and eyes.

Xvfb on a display number it picks itself, xdotool for real pointer and key
events (XTEST), ImageMagick's import for pictures of windows. Every wait here
has a deadline; every process started here is ended by stop().
"""
import os
import re
import struct
import subprocess
import time
import zlib

COMMAND_TIMEOUT = 15  # seconds for any one helper program


class TestFailure(AssertionError):
    pass


def wait_until(what, predicate, timeout, interval=0.1):
    """Polls predicate until it returns something true; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise TestFailure("gave up after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)


class Image:
    """An RGB picture, 8 bits a channel, rows top to bottom."""

    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb

    @classmethod
    def from_ppm(cls, data):
        # "P6\n<w> <h>\n<max>\n" then the samples; import writes no comments.
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise TestFailure("unexpected picture format %r" % fields)
        width, height = int(fields[1]), int(fields[2])
        rgb = data[pos + 1:pos + 1 + width * height * 3]
        if len(rgb) != width * height * 3:
            raise TestFailure("short picture: %d bytes" % len(rgb))
        return cls(width, height, rgb)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]

    def count(self, rect, test):
        """How many pixels of rect (x, y, w, h) pass test(r, g, b)."""
        x0, y0, w, h = rect
        n = 0
        for y in range(max(0, y0), min(self.height, y0 + h)):
            row = y * self.width * 3
            for x in range(max(0, x0), min(self.width, x0 + w)):
                i = row + x * 3
                if test(self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]):
                    n += 1
        return n

    def crop(self, rect):
        x0, y0, w, h = rect
        rows = [self.rgb[((y0 + y) * self.width + x0) * 3:((y0 + y) * self.width + x0 + w) * 3]
                for y in range(h)]
        return Image(w, h, b"".join(rows))

    def png(self):
        raw = b"".join(b"\x00" + self.rgb[y * self.width * 3:(y + 1) * self.width * 3]
                       for y in range(self.height))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

    def save_png(self, path):
        with open(path, "wb") as f:
            f.write(self.png())


class Window:
    def __init__(self, wid, name, x, y, width, height):
        self.wid = wid
        self.name = name
        self.x, self.y, self.width, self.height = x, y, width, height

    def __repr__(self):
        return "Window(%s %r %dx%d+%d+%d)" % (self.wid, self.name, self.width, self.height,
                                              self.x, self.y)


class Desk:
    """One Xvfb server and the helpers that act on it."""

    WIDTH, HEIGHT = 1280, 1024

    def __init__(self, workdir):
        self.workdir = workdir
        self.server = None
        self.display = None

    def start(self, timeout=15):
        read_fd, write_fd = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             "%dx%dx24" % (self.WIDTH, self.HEIGHT), "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.workdir, "xvfb.log"), "wb"))
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + timeout
        os.set_blocking(read_fd, False)
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.server.poll() is not None:
                os.close(read_fd)
                raise TestFailure("Xvfb did not start")
            try:
                part = os.read(read_fd, 16)
            except BlockingIOError:
                part = None
            if part == b"":
                break
            if part:
                number += part
            else:
                time.sleep(0.05)
        os.close(read_fd)
        self.display = ":" + number.decode().strip()
        return self

    def stop(self):
        if self.server and self.server.poll() is None:
            self.server.terminate()
            try:
                self.server.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait(timeout=5)

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        return env

    def run(self, args, binary=False):
        result = subprocess.run(args, env=self.env(), capture_output=True,
                                timeout=COMMAND_TIMEOUT)
        if result.returncode != 0:
            raise TestFailure("%s failed: %s" % (" ".join(args), result.stderr.decode(errors="replace")))
        return result.stdout if binary else result.stdout.decode("utf-8", errors="replace")

    def xdotool(self, *args):
        return self.run(["xdotool"] + [str(a) for a in args])

    # -- windows -------------------------------------------------------------

    def windows_of(self, pid):
        """The mapped top-level windows of one process, in stacking order."""
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                                env=self.env(), capture_output=True, timeout=COMMAND_TIMEOUT)
        found = []
        for wid in result.stdout.decode().split():
            try:
                found.append(self.window(wid))
            except TestFailure:
                pass  # gone between the search and the question
        return found

    def window(self, wid):
        shell = self.xdotool("getwindowgeometry", "--shell", wid)
        values = dict(line.split("=", 1) for line in shell.split() if "=" in line)
        name = self.xdotool("getwindowname", wid).rstrip("\n")
        return Window(wid, name, int(values["X"]), int(values["Y"]),
                      int(values["WIDTH"]), int(values["HEIGHT"]))

    def find_window(self, pid, title, timeout=10, exclude=()):
        """Waits for a window of pid whose title matches the regular expression."""
        pattern = re.compile(title)

        def look():
            for w in self.windows_of(pid):
                if w.wid not in exclude and pattern.search(w.name):
                    return w
            return None

        return wait_until("a window titled %r" % title, look, timeout)

    def wait_window_gone(self, pid, wid, timeout=10):
        wait_until("window %s to close" % wid,
                   lambda: all(w.wid != wid for w in self.windows_of(pid)), timeout)

    def move_window(self, wid, x, y):
        self.xdotool("windowmove", "--sync", wid, x, y)

    def focused_window(self):
        return self.xdotool("getwindowfocus").strip()

    def wait_focus(self, wid, timeout=5):
        """Keys go to the focused window: wait until that is wid."""
        wait_until("the keyboard focus on window %s" % wid,
                   lambda: self.focused_window() == str(wid), timeout)

    # -- eyes ----------------------------------------------------------------

    def capture(self, wid):
        return Image.from_ppm(self.run(["import", "-window", str(wid), "-depth", "8", "ppm:-"],
                                       binary=True))

    # -- hands ---------------------------------------------------------------

    def click(self, x, y, button=1):
        # Moving first gives the program the pointer motion a hand would. (No
        # --sync: it waits for ever when the pointer is already there.)
        self.xdotool("mousemove", x, y)
        time.sleep(0.08)
        self.xdotool("click", button)

    def key(self, *names):
        self.xdotool("key", "--delay", 40, *names)

    def bind_characters(self, text):
        """Gives every character of text that the keyboard map lacks a key of
        its own, before any program starts. xdotool would otherwise bind a
        scratch key for each such character and take it back at once, and a
        program that reads the new map only after that sees no character."""
        wanted = sorted({ch for ch in text if ord(ch) > 0x7E})
        if not wanted:
            return
        keymap = self.run(["xkbcomp", "-xkb", self.display, "-"])
        keycodes = keymap[keymap.index("xkb_keycodes"):keymap.index("xkb_types")]
        symbols_at = keymap.index("xkb_symbols")
        used = set(re.findall(r"key\s+<(\w+)>", keymap[symbols_at:]))
        free = [name for name, _ in re.findall(r"^\s*<(I\d+|FK\d+)>\s*=\s*(\d+);", keycodes, re.M)
                if name not in used]
        if len(free) < len(wanted):
            raise TestFailure("no free keys for %d characters" % len(wanted))
        lines = "".join("    key <%s> { [ U%04X ] };\n" % (name, ord(ch)) for name, ch in zip(free, wanted))
        following = keymap.find("xkb_geometry", symbols_at)
        end = keymap.rindex("};", symbols_at, following if following > 0 else len(keymap))
        keymap = keymap[:end] + lines + keymap[end:]
        path = os.path.join(self.workdir, "keymap.xkb")
        with open(path, "w", encoding="utf-8") as f:
            f.write(keymap)
        self.run(["xkbcomp", "-w", "0", path, self.display])

    def type(self, text):
        self.xdotool("type", "--delay", 40, text)
