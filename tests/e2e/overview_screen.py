#!/usr/bin/python3
"""Finds the overview's parts in a screenshot (a binary PPM with 8 bits a channel) by their colours.
  overview_screen.py heatmap shot.ppm NEWEST_YEAR YYYY-MM-DD...
    prints for each date the screen point inside its heat-map square and the shade it shows: "empty",
    "green" or "other". The newest year's first row of squares is the map's top, the leftmost square its
    first week.
  overview_screen.py pane shot.ppm X Y WIDTH HEIGHT right|bottom
    prints a point on the first row of a titled pane's title bar inside the window at X, Y: of the pane
    on the window's right side, or of the lowest one."""
import datetime
import sys

EMPTY = (0xE4, 0xE6, 0xE8)
GREENS = {(0xC6, 0xE9, 0xB4), (0x8C, 0xD2, 0x7D), (0x4F, 0xA6, 0x5A), (0x2B, 0x70, 0x34)}
SQUARE_COLOURS = GREENS | {EMPTY}


def read_ppm(path):
    data = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:]


TITLE_TOP = (0xCE, 0xD4, 0xDB)  # the pane title gradient's first colour


def heat_map(colour, width, height, args):
    newest = int(args[0])

    # Rows of the map hold many squares; the legend's row holds five.
    rows = [y for y in range(height) if sum(colour(x, y) in SQUARE_COLOURS for x in range(0, width, 2)) > 60]
    if not rows:
        sys.exit("no heat map on the screen")
    top = rows[0]
    left = min(x for y in rows[:200] for x in range(width) if colour(x, y) in SQUARE_COLOURS)
    starts = [x for x in range(left, width) if colour(x, top + 1) in SQUARE_COLOURS and colour(x - 1, top + 1) not in SQUARE_COLOURS]
    pitch = starts[1] - starts[0]
    for text in args[1:]:
        day = datetime.date.fromisoformat(text)
        first_weekday = datetime.date(day.year, 1, 1).weekday()
        week = (day.timetuple().tm_yday - 1 + first_weekday) // 7
        x = left + week * pitch + pitch // 3
        y = top + (newest - day.year) * 8 * pitch + day.weekday() * pitch + pitch // 3
        shade = colour(x, y)
        name = "empty" if shade == EMPTY else "green" if shade in GREENS else "other"
        print(f"{text} {x} {y} {name}")


def pane(colour, args):
    x0, y0, w, h, side = int(args[0]), int(args[1]), int(args[2]), int(args[3]), args[4]

    def title(x, y):
        return all(abs(a - b) <= 2 for a, b in zip(colour(x, y), TITLE_TOP))

    if side == "right":
        for x in range(x0 + w - 40, x0 + 100, -1):
            for y in range(y0 + 100, y0 + 200):
                if title(x, y) and title(x - 100, y):
                    return print(x - 100, y)
    else:
        for y in range(y0 + h - 1, y0 + 120, -1):
            if all(title(x0 + dx, y) for dx in range(40, 200, 20)):
                return print(x0 + 60, y)
    sys.exit("no pane title")


def main():
    mode, path = sys.argv[1], sys.argv[2]
    width, height, pixels = read_ppm(path)

    def colour(x, y):
        i = 3 * (y * width + x)
        return tuple(pixels[i:i + 3])

    if mode == "heatmap":
        heat_map(colour, width, height, sys.argv[3:])
    else:
        pane(colour, sys.argv[3:])


main()
