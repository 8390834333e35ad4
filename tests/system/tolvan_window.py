"""One running copy of Tolvan on the test display, driven as a player would.

Places are client pixels of the main window (below its menu bar); the menu
bar's height is measured from the window: the window is the 580 x 469 client
area, widened on the right by the 200-pixel move list, plus the menu bar.
"""
import os
import subprocess
import time

from xdesk import TestFailure, wait_until

CLIENT_WIDTH, CLIENT_HEIGHT = 580 + 200, 469

# Controls: left, top, width, height in client pixels.
CONTROLS = {
    "NewGameButton": (381, 8, 50, 25),
    "DrawGameButton": (381, 40, 50, 25),
    "SurrenderButton": (381, 72, 50, 25),
    "Lamps": (396, 100, 16, 16),
    "ComputerChatLabel": (496, 4, 73, 41),
    "OpponentBubble": (378, 216, 134, 68),
    "MyBubble": (378, 296, 135, 65),
    "ProgressBar1": (400, 417, 175, 19),
    "Image9": (378, 443, 16, 15),
    "ChatComboBox": (400, 440, 129, 21),
    "SendButton": (534, 438, 43, 25),
    "RadioButton1": (8, 420, 87, 17),
    "RadioButton2": (8, 440, 129, 17),
    "IPEdit": (144, 436, 89, 21),
    "ConnectButton": (247, 432, 55, 25),
    "DisconnectButton": (308, 432, 55, 25),
    "DisconnectButton2": (143, 426, 55, 25),
}

# The opening as each side sees it: colour of the piece on each square, rows
# 1 (top) to 10; r red, g green, - empty. The local player's pieces are below.
OPENING_RED = [
    "ggggggggg", "---------", "-g-----g-", "g-g-g-g-g", "---------",
    "---------", "r-r-r-r-r", "-r-----r-", "---------", "rrrrrrrrr",
]
OPENING_GREEN = [row.replace("r", "x").replace("g", "r").replace("x", "g") for row in OPENING_RED]

# Pieces a handicap removes, by the side that is set up.
HANDICAP_SQUARES = {
    "red": {0: [], 1: [(9, 10)], 2: [(8, 10)], 3: [(8, 8)], 4: [(1, 10), (9, 10)],
            5: [(2, 10), (8, 10)], 6: [(2, 8), (8, 8)]},
    "green": {0: [], 1: [(1, 1)], 2: [(2, 1)], 3: [(2, 3)], 4: [(1, 1), (9, 1)],
              5: [(2, 1), (8, 1)], 6: [(2, 3), (8, 3)]},
}


class Board:
    """The colours on the squares, as one copy should show them."""

    def __init__(self, side, handicap=0):
        rows = OPENING_RED if side == "red" else OPENING_GREEN
        self.cells = [list(row) for row in rows]
        for c, r in HANDICAP_SQUARES[side][handicap]:
            self.cells[r - 1][c - 1] = "-"

    def move(self, frm, to):
        (fc, fr), (tc, tr) = frm, to
        piece = self.cells[fr - 1][fc - 1]
        if piece == "-":
            raise ValueError("no piece on %r" % (frm,))
        self.cells[tr - 1][tc - 1] = piece
        self.cells[fr - 1][fc - 1] = "-"
        return self

    def rows(self):
        return ["".join(row) for row in self.cells]


def mirror(square):
    c, r = square
    return 10 - c, 11 - r


def is_red_ink(r, g, b):
    return r > g + 70 and r > b + 70


def is_green_ink(r, g, b):
    return g > r + 30 and g > b + 10


def is_dark(r, g, b):
    return max(r, g, b) < 90


def is_white(r, g, b):
    return min(r, g, b) >= 250


class Copy:
    """A process of the program with its own settings folder."""

    def __init__(self, desk, program, name, args, workdir, extra_env=None, settings=""):
        self.desk = desk
        self.name = name
        self.args = args
        self.workdir = os.path.join(workdir, name)
        os.makedirs(os.path.join(self.workdir, "config", "Brenmoor"), exist_ok=True)
        os.makedirs(os.path.join(self.workdir, "runtime"), mode=0o700, exist_ok=True)
        # These copies wait on the test machine's own network: they must not ask
        # its router for port 2003 (tests/router has a router of its own for that).
        with open(os.path.join(self.workdir, "config", "Brenmoor", "Chess.ini"), "w") as f:
            f.write("[General]\nRouterPort=0\n" + settings)
        env = desk.env()
        env.update({
            "XDG_CONFIG_HOME": os.path.join(self.workdir, "config"),
            "XDG_DATA_HOME": os.path.join(self.workdir, "data"),
            "XDG_RUNTIME_DIR": os.path.join(self.workdir, "runtime"),
            "QT_QPA_PLATFORM": "xcb",
            "LC_ALL": "C.UTF-8",
            "LANG": "C.UTF-8",
        })
        env.pop("QT_SCALE_FACTOR", None)
        env.update(extra_env or {})
        self.started = time.monotonic()
        self.output = open(os.path.join(self.workdir, "output.log"), "wb")
        self.process = subprocess.Popen([program] + args, env=env, cwd=self.workdir,
                                        stdout=self.output, stderr=subprocess.STDOUT)
        self.main = None
        self.menu_height = None

    @property
    def pid(self):
        return self.process.pid

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(timeout=5)
        self.output.close()

    def check_running(self):
        if self.process.poll() is not None:
            raise TestFailure("%s ended with code %s" % (self.name, self.process.returncode))

    # -- the main window -----------------------------------------------------

    def wait_shown(self, timeout=15):
        # Linked, the title names the opponent: "Tolvan — 對 127.0.0.1".
        self.main = self.desk.find_window(self.pid, r"^Tolvan( — .+)?$", timeout)
        if self.main.width != CLIENT_WIDTH:
            raise TestFailure("%s: main window is %d wide, not %d" % (self.name, self.main.width, CLIENT_WIDTH))
        self.menu_height = self.main.height - CLIENT_HEIGHT
        if not 10 <= self.menu_height <= 40:
            raise TestFailure("%s: no room for a menu bar above the client area (%d)" % (self.name, self.menu_height))
        return self.main

    def place(self, x, y):
        self.desk.move_window(self.main.wid, x, y)
        self.main = self.desk.window(self.main.wid)

    def point(self, x, y):
        """Screen point of a client point of the main window."""
        return self.main.x + x, self.main.y + self.menu_height + y

    def click_at(self, x, y, button=1):
        self.check_running()
        self.desk.click(*self.point(x, y), button=button)

    def click(self, control):
        x, y, w, h = CONTROLS[control]
        self.click_at(x + w // 2, y + h // 2)

    def square_centre(self, square):
        c, r = square
        return 40 * c - 36 + 17, 40 * r - 34 + 17

    def click_square(self, square):
        self.click_at(*self.square_centre(square))

    def dismiss_result(self):
        """Clicks the result banner over the board's river away; checks that
        it was there (the river looks different once it has gone)."""
        area = (181 - 80, 203 - 14, 161, 29)
        before = self.screen().crop(area).rgb
        self.click_at(181, 203)
        wait_until("%s's result banner to go" % self.name,
                   lambda: self.screen().crop(area).rgb != before, 5, interval=0.1)

    def type_into(self, control, text):
        """Clicks into a text box and types; the click also gives the window
        the keyboard."""
        self.click(control)
        self.desk.wait_focus(self.main.wid)
        self.desk.type(text)

    def move(self, frm, to):
        """Picks up the piece on frm and puts it down on to."""
        self.click_square(frm)
        time.sleep(0.15)
        self.click_square(to)

    # -- what the player sees ------------------------------------------------

    def screen(self):
        """The client area as it is on screen now."""
        self.check_running()
        image = self.desk.capture(self.main.wid)
        return image.crop((0, self.menu_height, CLIENT_WIDTH, CLIENT_HEIGHT))

    def board(self, image=None):
        image = image or self.screen()
        rows = []
        for r in range(1, 11):
            row = ""
            for c in range(1, 10):
                cx, cy = self.square_centre((c, r))
                disc = (cx - 12, cy - 12, 25, 25)
                red = image.count(disc, is_red_ink)
                green = image.count(disc, is_green_ink)
                row += "r" if red > 40 and red > green else "g" if green > 40 else "-"
            rows.append(row)
        return rows

    def wait_board(self, expected, timeout=10):
        expected = expected.rows() if isinstance(expected, Board) else expected
        last = []

        def same():
            last[:] = self.board()
            return last == expected

        try:
            wait_until("%s's board" % self.name, same, timeout, interval=0.2)
        except TestFailure:
            raise TestFailure("%s shows the board\n  %s\nnot\n  %s" %
                              (self.name, "\n  ".join(last), "\n  ".join(expected)))

    def lamp(self, image=None):
        image = image or self.screen()
        x, y, w, h = CONTROLS["Lamps"]
        area = (x + 3, y + 3, w - 6, h - 6)
        red = image.count(area, lambda r, g, b: r > 150 and r > g + 60)
        green = image.count(area, lambda r, g, b: g > 120 and g > r + 40)
        return "red" if red > 15 else "green" if green > 15 else "gray"

    def button_enabled(self, control, image=None):
        image = image or self.screen()
        x, y, w, h = CONTROLS[control]
        # Captions are dark when enabled; disabled ones are drawn in light gray.
        return image.count((x + 4, y + 4, w - 8, h - 8), lambda r, g, b: max(r, g, b) < 140) > 8

    def bubble_shown(self, control, image=None):
        """The opponent's bubble is white, the local player's pale yellow; the
        painting behind them is a warmer, darker cream."""
        image = image or self.screen()
        x, y, w, h = CONTROLS[control]
        inner = (x + 10, y + 10, w - 30, h - 30)
        if control == "OpponentBubble":
            fill = lambda r, g, b: min(r, g, b) >= 238 and b >= r - 3
        else:
            fill = lambda r, g, b: r >= 249 and g >= 238 and b <= 225
        return image.count(inner, fill) > 0.5 * inner[2] * inner[3]

    def clock_fill(self, image=None):
        """How much of the move clock's bar is filled, 0 to 1."""
        image = image or self.screen()
        x, y, w, h = CONTROLS["ProgressBar1"]
        inner = (x + 2, y + h // 2, w - 4, 1)
        return image.count(inner, lambda r, g, b: b > r + 40) / float(w - 4)

    def wait_for(self, what, predicate, timeout=10):
        return wait_until("%s on %s" % (what, self.name), predicate, timeout, interval=0.2)

    # -- dialogs -------------------------------------------------------------

    def title(self):
        for w in self.desk.windows_of(self.pid):
            if w.wid == self.main.wid:
                return w.name
        return None

    def dialog(self, title, timeout=10):
        return self.desk.find_window(self.pid, title, timeout, exclude=(self.main.wid,))

    def answer(self, yes, timeout=10):
        """Answers the confirmation box that has just come up."""
        box = self.dialog(r"^Tolvan$", timeout)
        self.desk.wait_focus(box.wid)
        self.desk.key("alt+y" if yes else "alt+n")
        self.desk.wait_window_gone(self.pid, box.wid)

    def start_game(self, time_index, handicap):
        """新局..., a time limit (0 to 3) and a handicap (0 for 不讓子, 1 to 6), 確定."""
        self.click("NewGameButton")
        dialog = self.dialog(r"^開新局")
        time.sleep(0.2)
        picture = self.desk.capture(dialog.wid)
        times, handicaps = radio_buttons(picture)
        if len(times) != 4 or len(handicaps) != 7:
            raise TestFailure("new-game dialog: %d time and %d handicap choices seen" %
                              (len(times), len(handicaps)))
        choices = [times[time_index], handicaps[handicap]]  # 不讓子 heads the handicaps
        for x, y in choices:
            self.desk.click(dialog.x + x, dialog.y + y)
            time.sleep(0.1)
        picture = self.desk.capture(dialog.wid)
        for x, y in choices:
            if not radio_checked(picture, x, y):
                raise TestFailure("new-game dialog: the choice at %d,%d did not take" % (x, y))
        self.desk.wait_focus(dialog.wid)
        self.desk.key("Return")
        self.desk.wait_window_gone(self.pid, dialog.wid)

    def save_log(self, which, path, timeout=10):
        """Opens a log viewer, saves it through its pop-up menu, closes it."""
        if os.path.exists(path):
            os.remove(path)  # no overwrite question to answer
        before = {w.wid for w in self.desk.windows_of(self.pid)}
        self.click("ComputerChatLabel" if which == "event" else "Image9")
        viewer = self.dialog(r"^事件記錄$" if which == "event" else r"^交談記錄$", timeout)
        time.sleep(0.2)
        picture = self.desk.capture(viewer.wid)
        self.desk.click(viewer.x + viewer.width // 2, viewer.y + viewer.height // 2, button=3)
        known = before | {viewer.wid}
        menu = wait_until("the viewer's pop-up menu",
                          lambda: [w for w in self.desk.windows_of(self.pid) if w.wid not in known],
                          timeout)[0]
        self.desk.click(menu.x + menu.width // 2, menu.y + menu.height // 2)
        chooser = self.dialog(r"^儲存", timeout)
        self.desk.wait_focus(chooser.wid)
        self.desk.key("ctrl+a")  # over the name the dialog suggests
        self.desk.type(path)
        self.desk.key("Return")
        self.desk.wait_window_gone(self.pid, chooser.wid)
        wait_until("the saved file %s" % path, lambda: os.path.exists(path), timeout)
        # The keyboard does not come back to the viewer by itself without a
        # window manager; a click into it brings it.
        self.desk.click(viewer.x + viewer.width // 2, viewer.y + viewer.height // 2)
        self.desk.wait_focus(viewer.wid)
        self.desk.key("Escape")
        self.desk.wait_window_gone(self.pid, viewer.wid)
        return picture


def radio_buttons(picture):
    """Centres of the radio buttons of the new-game dialog: the white discs of
    their indicators, found in the picture and sorted into the one-column time
    group on the left and the handicap group, row by row."""
    seen = set()
    discs = []
    for y in range(picture.height):
        for x in range(picture.width):
            if (x, y) in seen or not is_white(*picture.pixel(x, y)):
                continue
            stack, blob = [(x, y)], []
            seen.add((x, y))
            while stack:
                px, py = stack.pop()
                blob.append((px, py))
                for nx, ny in ((px + 1, py), (px - 1, py), (px, py + 1), (px, py - 1)):
                    if 0 <= nx < picture.width and 0 <= ny < picture.height and \
                            (nx, ny) not in seen and is_white(*picture.pixel(nx, ny)):
                        seen.add((nx, ny))
                        stack.append((nx, ny))
            xs = [p[0] for p in blob]
            ys = [p[1] for p in blob]
            w, h = max(xs) - min(xs) + 1, max(ys) - min(ys) + 1
            if 7 <= w <= 16 and 7 <= h <= 16 and abs(w - h) <= 2:
                discs.append(((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2))
    if not discs:
        return [], []
    left = min(x for x, _ in discs)
    times = sorted((d for d in discs if d[0] - left < 10), key=lambda d: d[1])
    rows = []
    for d in sorted((d for d in discs if d[0] - left >= 10), key=lambda d: d[1]):
        if rows and d[1] - rows[-1][0][1] < 6:
            rows[-1].append(d)
        else:
            rows.append([d])
    handicaps = [d for row in rows for d in sorted(row)]
    return times, handicaps


def radio_checked(picture, x, y):
    return picture.count((x - 1, y - 1, 3, 3), is_dark) >= 5
