"""Wins a game by the keys alone, from what the screen shows: the field read from a picture
of the game's screen (hidden, flagged, opened and its number, told by the 8x8 font's
glyphs), the cell the cursor's outline stands in found on it wherever the window stands,
the counting rules to open or flag, a guess when they give nothing, and a new game by N
after a loss. On a window larger than the screen the view follows the cursor: a cell off
the screen is reached an arrow at a time, each waited for, and what the screen did not show
since the last opening is looked at before it is trusted. keys.sh runs it in the real window
(the picture from the X screen by xwd, the keys by xdotool); web_keys.py imports it for the page
(the picture from the program's memory).
With "dialog" it sets the open Custom dialog's values by keys alone instead, each value
read from the screen.
usage: python3 tests/e2e/keys_win.py FONT_CPP [SIZE MINES]   (DISPLAY, WX, WY and SCALE set)
       python3 tests/e2e/keys_win.py FONT_CPP dialog HEIGHT WIDTH MINES"""

import os
import re
import struct
import subprocess
import sys
import time

from waits import WAIT_SECONDS, wait_until

# The screen's colour numbers.
BLACK, BLUE, LIGHT_BLUE, YELLOW, WHITE = 0, 1, 9, 14, 15
WIDTH, HEIGHT = 640, 480
PITCH = 17
# Keys sent at once: the game's keyboard keeps 15 and ignores the typist beyond that.
BATCH = 12


def digit_rows(font_cpp):
    """The 8x8 font's digits 0 to 9: for each, its eight rows of eight bits."""
    text = open(font_cpp).read()
    data = [int(n, 16) for n in re.findall(r"0x([0-9a-fA-F]+)", text[text.index("{"):])]
    return {d: tuple(data[(48 + d) * 8:(48 + d) * 8 + 8]) for d in range(10)}


def glyphs(font_cpp):
    """The digits 1 to 8 as sets of pixels, moved to their own top-left corner."""
    rows = digit_rows(font_cpp)
    return {d: normal({(x, y) for y, b in enumerate(rows[d]) for x in range(8) if b & (0x80 >> x)})
            for d in range(1, 9)}


def font_digits(font_cpp):
    """The digits 0 to 9 by their rows as the font draws them."""
    return {rows: d for d, rows in digit_rows(font_cpp).items()}


def normal(points):
    if not points:
        return frozenset()
    mx = min(x for x, _ in points)
    my = min(y for _, y in points)
    return frozenset((x - mx, y - my) for x, y in points)


class Screen:
    """The 640x480 colour numbers of the game's screen."""

    def __init__(self, data):
        self.data = data

    def at(self, x, y):
        return self.data[y * WIDTH + x]

    def yellow(self):
        out, i = set(), self.data.find(YELLOW)
        while i >= 0:
            out.add((i % WIDTH, i // WIDTH))
            i = self.data.find(YELLOW, i + 1)
        return out


# Each channel of the 16 colours is 0, 85, 170 or 255: two bits each, six in all.
CHANNEL = [bytes.maketrans(bytes([0, 85, 170, 255]), bytes([q << s for q in range(4)]))
           for s in (4, 2, 0)]
PALETTE = [(0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
           (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85),
           (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255)]
TO_NUMBER = bytearray([255] * 256)
for _n, _c in enumerate(PALETTE):
    TO_NUMBER[sum((v // 85) << s for v, s in zip(_c, (4, 2, 0)))] = _n


def x_screen():
    """The game's screen from a picture of the X screen (WX, WY and SCALE its place), taken
    by xwd: a header of 25 big-endian numbers, the window's name and colours, then rows of
    24- or 32-bit pixels."""
    wx, wy, scale = (int(os.environ[k]) for k in ("WX", "WY", "SCALE"))
    raw = subprocess.run(["xwd", "-root", "-silent"], check=True, capture_output=True,
                         timeout=30).stdout
    header = struct.unpack(">25I", raw[:100])
    size, byte_order, bits, line, colours = (header[i] for i in (0, 7, 11, 12, 19))
    if bits not in (24, 32):
        raise AssertionError("xwd gave %d bits a pixel" % bits)
    step = bits // 8
    pixels = raw[size + 12 * colours:]
    # Blue, green, red in memory when the lowest byte comes first.
    order = (2, 1, 0) if byte_order == 0 else (step - 3, step - 2, step - 1)
    channels = [bytearray(), bytearray(), bytearray()]
    for y in range(HEIGHT):
        start = (wy + y * scale) * line + wx * step
        row = pixels[start:start + WIDTH * scale * step]
        for k in range(3):
            channels[k] += row[order[k]::step * scale]
    n = WIDTH * HEIGHT
    total = sum(int.from_bytes(bytes(c).translate(CHANNEL[k]), "big")
                for k, c in enumerate(channels))
    return Screen(total.to_bytes(n, "big").translate(TO_NUMBER))


def xdotool_keys(names):
    subprocess.run(["xdotool", "key", "--delay", "20"] + list(names), check=True, timeout=120)


def cursor_cell(screen):
    """The top-left corner of the cell the cursor's outline is drawn in (every other pixel
    of a square one pixel inside the cell turned yellow), or None when none shows."""
    ys = screen.yellow()
    # The square's left side: a dotted run down, its top one to twelve pixels above.
    starts = {(x, y - k) for x, y in ys
              if (x, y + 2) in ys and (x, y + 4) in ys and (x, y + 1) not in ys
              for k in range(13)}
    best, most = None, 19
    for a, b in starts:
        ring = sum(((x, b) in ys) + ((x, b + 13) in ys) for x in range(a, a + 14))
        ring += sum(((a, y) in ys) + ((a + 13, y) in ys) for y in range(b + 1, b + 13))
        if ring > most and not any((x, y) in ys for x in range(a + 2, a + 12)
                                   for y in range(b + 2, b + 12)):
            best, most = (a - 1, b - 1), ring
    return best


def read_cell(screen, x, y, digits):
    """'hidden', 'flagged', 'empty', 'mine' or the number of the cell at (x, y)."""
    if screen.at(x, y) == WHITE:
        return "flagged" if screen.at(x + 3, y + 3) == LIGHT_BLUE else "hidden"
    if screen.at(x + 8, y + 8) == BLACK:
        return "mine"
    ink = normal({(dx, dy) for dy in range(2, 14) for dx in range(2, 14)
                  if screen.at(x + dx, y + dy) == BLUE})
    number = next((d for d, g in digits.items() if g == ink), None)
    if ink and number is None:
        raise AssertionError("the cell at (%d, %d) shows no digit" % (x, y))
    return number or "empty"


class Player:
    """Plays a size by size field with mines from pictures that grab() gives, by the key
    names (xdotool's) that send() types."""

    def __init__(self, digits, size, mines, grab=x_screen, send=xdotool_keys,
                 window=(250, 10)):
        self.digits, self.size, self.mines = digits, size, mines
        self.grab, self.send = grab, send
        self.home = window[0] + 16, window[1] + 79  # cell (1, 1) of a window at its place
        self.at = None  # the cursor's (row, column)
        self.corner = None  # the screen place of cell (1, 1)'s top-left corner
        self.corners = set()  # every place the field was seen at
        self.known = {}
        self.fresh = set()  # the cells seen since the last opening

    def box(self, row, column):
        return self.corner[0] + PITCH * (column - 1), self.corner[1] + PITCH * (row - 1)

    def shown(self, row, column):
        x, y = self.box(row, column)
        return 0 <= x and x + PITCH <= WIDTH and 0 <= y and y + PITCH <= HEIGHT

    def inside(self, row, column):
        """On the screen with a cell's room to spare on every side."""
        x, y = self.box(row, column)
        return PITCH <= x and x + 2 * PITCH <= WIDTH and PITCH <= y and y + 2 * PITCH <= HEIGHT

    def wait(self, what, check):
        """Pictures until check(screen, the cursor's cell) holds on two alike in a row (not
        on the pressed look of a key not yet released); gives both."""
        deadline = time.monotonic() + WAIT_SECONDS
        last = None
        while True:
            screen = self.grab()
            found = cursor_cell(screen)
            if found and check(screen, found):
                if last is not None and last.data == screen.data:
                    return screen, found
                last = screen
            else:
                last = None
            if time.monotonic() > deadline:
                raise AssertionError("the screen never showed %s (the cursor's cell at %s%s)" % (
                    what, found, ", showing %s" % read_cell(screen, *found, self.digits)
                    if found else ""))
            time.sleep(0.02)

    def take(self, screen, found):
        """The field's place from the cursor's cell, and every cell the screen shows."""
        row, column = self.at
        self.corner = found[0] - PITCH * (column - 1), found[1] - PITCH * (row - 1)
        self.corners.add(self.corner)
        for r in range(1, self.size + 1):
            for c in range(1, self.size + 1):
                if self.shown(r, c):
                    self.known[(r, c)] = read_cell(screen, *self.box(r, c), self.digits)
                    self.fresh.add((r, c))

    def step(self, row, column):
        """One arrow to the next cell, waited for: the outline leaves its place, in the same
        window or in one the view moved."""
        r, c = self.at
        key = "Down" if row > r else "Up" if row < r else "Right" if column > c else "Left"
        old = self.box(r, c)
        if row != r:
            self.at = (r + (1 if row > r else -1), c)
        else:
            self.at = (r, c + (1 if column > c else -1))
        self.send([key])
        self.take(*self.wait("the cursor moved by %s" % key, lambda s, f: f != old))

    def go(self, row, column):
        """Walks the cursor there, its neighbours on the screen too; arrows in batches while
        the way stays well inside the screen, where the view never moves. No batch outruns
        the keyboard's buffer: each is waited for before the next."""
        while self.at != (row, column):
            if self.inside(row, column) and self.inside(*self.at):
                r, c = self.at
                keys = (["Down"] * (row - r) + ["Up"] * (r - row) + ["Right"] * (column - c) +
                        ["Left"] * (c - column))[:BATCH]
                for k in keys:
                    r, c = r + (k == "Down") - (k == "Up"), c + (k == "Right") - (k == "Left")
                self.send(keys)
                self.at = (r, c)
                target = self.box(r, c)
                self.take(*self.wait("the cursor at (%d, %d)" % (r, c),
                                     lambda s, f: f == target))
            else:
                self.step(row, column)
        # A neighbour off the screen: one step there makes the view follow, and back.
        for r, c in neighbours(row, column, self.size):
            if not self.shown(r, c):
                self.go(r, c)
                self.go(row, column)
                return

    def press(self, key, done):
        """A key on the cursor's cell, waited for until done(screen) shows it."""
        here = self.box(*self.at)
        self.send([key])
        if key == "space":
            self.fresh = set()
        self.take(*self.wait("the move of %s" % key, lambda s, f: f == here and done(s)))

    def cell_now(self, screen, row, column):
        return read_cell(screen, *self.box(row, column), self.digits)

    def over(self):
        if any(w == "mine" for w in self.known.values()):
            return "lost"
        if sum(w in ("hidden", "flagged") for w in self.known.values()) == self.mines:
            return "won"
        return None

    def first_opening(self):
        """From wherever the first arrow shows the cursor to the top-left cell, opened there.
        A new game keeps the window where it was; the first one stands at home."""
        n = self.size
        self.known = {(r, c): "hidden" for r in range(1, n + 1) for c in range(1, n + 1)}
        self.fresh = set()
        if self.corner is None:
            self.corner = self.home
        self.send(["Left"])
        _, found = self.wait("the cursor", lambda s, f: True)
        column = (found[0] - self.corner[0]) // PITCH + 1
        row = (found[1] - self.corner[1]) // PITCH + 1
        if not (1 <= row <= n and 1 <= column <= n):
            raise AssertionError("the cursor showed at %s, off the field at %s" % (
                found, self.corner))
        self.at = (row, column)
        self.go(1, 1)
        self.send(["space"])
        self.take(*self.wait("the first opening", lambda s, f: read_cell(
            s, f[0], f[1], self.digits) not in ("hidden", "flagged")))

    def move(self):
        """One move by the counting rules, a look at a cell not seen since the last opening,
        or a guess; checked against what the screen shows around the cell before it is
        made."""
        known = self.known
        for (row, column), what in sorted(known.items()):
            if not isinstance(what, int):
                continue
            around = list(neighbours(row, column, self.size))
            hidden = [q for q in around if known[q] == "hidden"]
            flags = sum(known[q] == "flagged" for q in around)
            if hidden and what == flags:
                self.go(row, column)
                if all(q in self.fresh for q in hidden) and any(
                        known[q] == "hidden" for q in around):
                    before = {q: known[q] for q in around}
                    self.press("space", lambda s: any(
                        self.cell_now(s, *q) != before[q] for q in around))
                return
            if hidden and what == flags + len(hidden):
                self.go(*hidden[0])
                if known[hidden[0]] == "hidden":
                    self.press("f", lambda s: self.cell_now(s, *self.at) == "flagged")
                return
        stale = [q for q, w in sorted(known.items()) if w == "hidden" and q not in self.fresh]
        if stale:
            self.go(*stale[0])  # looked at, not opened
            return
        guess = next(q for q, w in sorted(known.items()) if w == "hidden")
        self.go(*guess)
        if known[guess] == "hidden":
            self.press("space", lambda s: self.cell_now(s, *self.at) != "hidden")


# The Custom dialog at its home: the values' text at (290, 180 + 40 * row) in black, the
# rows height, width and mines; the focus visits each row's "+" and "-", then OK and Cancel.
DIALOG_VALUE = (290, 180)
FOCUS_STOPS, OK_STOP = 8, 6


def dialog_value(screen, row, font):
    """The number the dialog's row shows, or None while it shows no number."""
    x0, y0 = DIALOG_VALUE[0], DIALOG_VALUE[1] + 40 * row
    digits = ""
    for k in range(5):
        rows = tuple(sum(0x80 >> x for x in range(8) if screen.at(x0 + 8 * k + x, y0 + y) == BLACK)
                     for y in range(8))
        if not any(rows):
            break
        if rows not in font:
            return None
        digits += str(font[rows])
    return int(digits) if digits else None


def set_dialog(font, values, grab=x_screen, send=xdotool_keys):
    """From the open dialog with its focus on OK, the height, width and mines set to values
    by the arrows and Enter on the "+" or "-", each batch of presses waited for until the
    value shows; then OK. A size's change resets the mines, so they come last."""
    focus = OK_STOP

    def shown(row):
        return wait_until("a value in the dialog's row %d" % row,
                          lambda: dialog_value(grab(), row, font))
    for row, want in enumerate(values):
        now = shown(row)
        stop = 2 * row + (0 if want > now else 1)
        send(["Right"] * ((stop - focus) % FOCUS_STOPS))
        focus = stop
        while now != want:
            n = min(abs(want - now), BATCH)
            send(["Return"] * n)
            now += n if want > now else -n
            wait_until("the dialog's row %d at %d" % (row, now),
                       lambda: dialog_value(grab(), row, font) == now)
    send(["Right"] * ((OK_STOP - focus) % FOCUS_STOPS) + ["Return"])


def neighbours(row, column, size):
    for dr in (-1, 0, 1):
        for dc in (-1, 0, 1):
            if (dr or dc) and 1 <= row + dr <= size and 1 <= column + dc <= size:
                yield row + dr, column + dc


def confirm_won(player):
    """That the game, not only the player, holds the game won: a win flags every cell left
    hidden, and after it F changes nothing. A cell not opened is walked to and seen
    flagged, F pressed on it, and after an arrow away (so that F was taken) it is still
    flagged."""
    left = [q for q, w in player.known.items() if w in ("hidden", "flagged")]
    r0, c0 = player.at
    cell = min(left, key=lambda q: (abs(q[0] - r0) + abs(q[1] - c0), q))
    player.go(*cell)
    player.take(*player.wait("the win's flag on (%d, %d)" % cell, lambda s, f: player.cell_now(
        s, *cell) == "flagged"))
    player.send(["f"])
    away = next(neighbours(*cell, player.size))
    player.go(*away)
    if player.known[cell] != "flagged":
        raise AssertionError("F on (%d, %d) after the player's win took the flag away: the "
                             "game goes on" % cell)


def play(player, games=30, confirm=confirm_won):
    """Games until one is won, the win confirmed by the game (confirm(player) fails when it
    is not); gives its number."""
    for game in range(1, games + 1):
        if game > 1:
            player.send(["n"])
            player.wait("a new game", lambda s, f: all(
                read_cell(s, *player.box(*q), player.digits) == "hidden"
                for q in player.known if player.shown(*q)))
        player.first_opening()
        while not player.over():
            player.move()
        if player.over() == "won":
            confirm(player)
            return game
    raise AssertionError("no game won in %d" % games)


if __name__ == "__main__":
    if sys.argv[2:3] == ["dialog"]:
        height, width, mines = (int(a) for a in sys.argv[3:6])
        set_dialog(font_digits(sys.argv[1]), (height, width, mines))
        print("keys: the dialog set by keys to height %d, width %d, %d mines" % (
            height, width, mines))
        sys.exit(0)
    size, mines = (int(a) for a in sys.argv[2:4]) if len(sys.argv) > 2 else (8, 10)
    p = Player(glyphs(sys.argv[1]), size, mines)
    won_in = play(p)
    print("keys: a %dx%d game with %d mines won by the keys alone from the screen, in game %d;"
          " the field seen at %d places" % (size, size, mines, won_in, len(p.corners)))
