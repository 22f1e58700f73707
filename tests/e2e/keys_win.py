"""Wins a game in the real window by the keys alone, from what the screen shows: the field
read from a picture of the X screen (hidden, flagged, opened and its number, told by the
8x8 font's glyphs), the counting rules to open or flag, a guess when they give nothing, and
a new game by N after a loss. keys.sh runs it with the window's place and scale.
usage: python3 tests/e2e/keys_win.py FONT_CPP   (DISPLAY, WX, WY and SCALE set)"""

import os
import re
import subprocess
import sys
import time

WX, WY, SCALE = (int(os.environ[k]) for k in ("WX", "WY", "SCALE"))
SIZE = 8
WHITE, GREY, BLUE, LIGHT_BLUE, BLACK = ((255, 255, 255), (170, 170, 170), (0, 0, 170),
                                        (85, 85, 255), (0, 0, 0))
WAIT_SECONDS = float(os.environ.get("E2E_WAIT_SECONDS", "120"))


def glyphs(font_cpp):
    """The digits 1 to 8 as sets of pixels, moved to their own top-left corner."""
    text = open(font_cpp).read()
    data = [int(n, 16) for n in re.findall(r"0x([0-9a-fA-F]+)", text[text.index("{"):])]
    out = {}
    for d in range(1, 9):
        rows = data[(48 + d) * 8:(48 + d) * 8 + 8]
        out[d] = normal({(x, y) for y, b in enumerate(rows) for x in range(8) if b & (0x80 >> x)})
    return out


def normal(points):
    if not points:
        return frozenset()
    mx = min(x for x, _ in points)
    my = min(y for _, y in points)
    return frozenset((x - mx, y - my) for x, y in points)


class Screen:
    def __init__(self):
        out = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                             check=True, capture_output=True, timeout=30).stdout
        self.raw = out
        geometry = subprocess.run(["xdotool", "getdisplaygeometry"], check=True,
                                  capture_output=True, text=True, timeout=30).stdout.split()
        self.width = int(geometry[0])

    def pixel(self, x, y):
        i = ((WY + y * SCALE) * self.width + WX + x * SCALE) * 3
        return tuple(self.raw[i:i + 3])


def cell_origin(column, row):
    return 249 + 17 * column, 72 + 17 * row


def read_field(screen, digits):
    """Each cell as 'hidden', 'flagged', 'empty', 'mine' or its number."""
    field = {}
    for row in range(1, SIZE + 1):
        for column in range(1, SIZE + 1):
            x, y = cell_origin(column, row)
            if screen.pixel(x, y) == WHITE:
                field[(row, column)] = ("flagged" if screen.pixel(x + 3, y + 3) == LIGHT_BLUE
                                        else "hidden")
                continue
            if screen.pixel(x + 8, y + 8) == BLACK:
                field[(row, column)] = "mine"
                continue
            ink = normal({(dx, dy) for dy in range(2, 14) for dx in range(2, 14)
                          if screen.pixel(x + dx, y + dy) == BLUE})
            number = next((d for d, g in digits.items() if g == ink), None)
            if ink and number is None:
                raise AssertionError("cell (%d, %d) shows no digit" % (column, row))
            field[(row, column)] = number or "empty"
    return field


def neighbours(row, column):
    for dr in (-1, 0, 1):
        for dc in (-1, 0, 1):
            if (dr or dc) and 1 <= row + dr <= SIZE and 1 <= column + dc <= SIZE:
                yield row + dr, column + dc


class Player:
    def __init__(self, digits):
        self.digits = digits
        self.at = (1, 1)  # the cursor, shown at the top-left cell by the first arrow
        self.field = None

    def keys(self, *names):
        subprocess.run(["xdotool", "key", "--delay", "20"] + list(names), check=True, timeout=60)

    def look(self, until=lambda f: True):
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            field = read_field(Screen(), self.digits)
            if until(field):
                self.field = field
                return field
            if time.monotonic() > deadline:
                raise AssertionError("the screen did not change as the keys asked")
            time.sleep(0.05)

    def go(self, row, column):
        r, c = self.at
        moves = (["Down"] * (row - r) + ["Up"] * (r - row) + ["Right"] * (column - c) +
                 ["Left"] * (c - column))
        if moves:
            self.keys(*moves)
        self.at = (row, column)

    def act(self, key, row, column):
        """Key on cell (row, column), waited for until the screen shows a change."""
        before = self.field
        self.go(row, column)
        self.keys(key)
        return self.look(lambda f: f != before)


def over(field):
    if any(w == "mine" for w in field.values()):
        return "lost"
    if sum(w in ("hidden", "flagged") for w in field.values()) == 10:
        return "won"
    return None


def play(digits, games=30):
    p = Player(digits)
    # Wherever the cursor stood, or shown by the first key: to the top-left cell.
    p.keys(*(["Left"] * SIZE + ["Up"] * SIZE))
    for game in range(1, games + 1):
        p.keys("n")
        field = p.look(lambda f: all(w == "hidden" for w in f.values()))
        field = p.act("space", 4, 4)
        while not over(field):
            step = None
            for (row, column), what in sorted(field.items()):
                if not isinstance(what, int):
                    continue
                around = list(neighbours(row, column))
                hidden = [q for q in around if field[q] == "hidden"]
                flags = sum(field[q] == "flagged" for q in around)
                if hidden and what == flags:
                    step = ("space", row, column)  # the chord
                elif hidden and what == flags + len(hidden):
                    step = ("f", hidden[0][0], hidden[0][1])
                if step:
                    break
            if step is None:
                guess = next(q for q, w in sorted(field.items()) if w == "hidden")
                step = ("space", guess[0], guess[1])
            field = p.act(*step)
        if over(field) == "won":
            return game
    raise AssertionError("no game won in %d" % games)


if __name__ == "__main__":
    won_in = play(glyphs(sys.argv[1]))
    print("keys: a game won by the keys alone from the screen, in game %d" % won_in)
