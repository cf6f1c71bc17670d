#!/usr/bin/python3
"""Finds the year heat map in a screenshot (a binary PPM) by its squares' colours and prints, for each date
asked, the screen point inside its square and the shade it shows: "empty", "green" or "other".
Usage: heat_map_squares.py shot.ppm NEWEST_YEAR YYYY-MM-DD...
The squares of the newest year's first row are the map's top; the leftmost square is its first week."""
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


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    newest = int(sys.argv[2])

    def colour(x, y):
        i = 3 * (y * width + x)
        return tuple(pixels[i:i + 3])

    # Rows of the map hold many squares; the legend's row holds five.
    rows = [y for y in range(height) if sum(colour(x, y) in SQUARE_COLOURS for x in range(0, width, 2)) > 60]
    if not rows:
        sys.exit("no heat map on the screen")
    top = rows[0]
    left = min(x for y in rows[:200] for x in range(width) if colour(x, y) in SQUARE_COLOURS)
    starts = [x for x in range(left, width) if colour(x, top + 1) in SQUARE_COLOURS and colour(x - 1, top + 1) not in SQUARE_COLOURS]
    pitch = starts[1] - starts[0]
    for text in sys.argv[3:]:
        day = datetime.date.fromisoformat(text)
        first_weekday = datetime.date(day.year, 1, 1).weekday()
        week = (day.timetuple().tm_yday - 1 + first_weekday) // 7
        x = left + week * pitch + pitch // 3
        y = top + (newest - day.year) * 8 * pitch + day.weekday() * pitch + pitch // 3
        shade = colour(x, y)
        name = "empty" if shade == EMPTY else "green" if shade in GREENS else "other"
        print(f"{text} {x} {y} {name}")


main()
