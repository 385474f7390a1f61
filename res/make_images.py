#!/usr/bin/env python3
"""Draws the program's icon (logo.ico), its scalable desktop icon (zeph.svg)
and the hand cursor (hand.cur).

    res/make_images.py [--preview DIR]

writes them next to this script, with zeph-16.svg, zeph-22.svg and
zeph-24.svg, the desktop icon redrawn for those sizes (fewer, thicker
strokes on whole pixels, where a scaled-down picture would be a blur), and
zeph-48.svg, the large drawing with its straight parts on whole pixels; with --preview it also writes
logo.png and hand.png, eight times enlarged, into DIR for looking at them.
The icon and cursor are drawn here pixel by pixel and the SVG from the same
figures, so the files are reproducible and the two icons show one design.
"""
import math
import os
import struct
import sys
import zlib

SIZE = 32

# The standard 16-colour palette, (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, GREEN, NAVY, RED, WHITE = 0, 2, 4, 9, 15


# The logo's design, in the pixels of the 32 x 32 icon.
MIDDLE = 13  # the row of the middle line
CURVES = ((RED, 23.0, 0.0), (NAVY, 33.0, 9.0))  # colour, period, phase


def curve_y(x, period, phase):
    """The curve's row at column x (a real number between the columns)."""
    return MIDDLE - 9 * math.sin(2 * math.pi * (x - 2 + phase) / period * 1.35)


def bar_height(i):
    return 1 + (i * 7 % 5)


def draw_logo():
    """A miniature of the chart: a white square in a black frame with a
    black middle line, a red and a dark blue curve, green bars below."""
    px = [[WHITE] * SIZE for _ in range(SIZE)]
    for i in range(SIZE):
        px[0][i] = px[SIZE - 1][i] = px[i][0] = px[i][SIZE - 1] = BLACK
    for x in range(1, SIZE - 1):
        px[MIDDLE][x] = BLACK
    # Two cycles of different periods, drawn as connected one-pixel curves.
    for colour, period, phase in CURVES:
        prev = None
        for x in range(2, SIZE - 2):
            y = int(round(curve_y(x, period, phase)))
            lo, hi = (y, y) if prev is None else (min(prev, y), max(prev, y))
            for yy in range(lo, hi + 1):
                if yy != prev or prev is None:
                    px[yy][x] = colour
            px[y][x] = colour
            prev = y
    # The day bars: green columns along the bottom, as tall as the sum of signs.
    for i, x in enumerate(range(3, SIZE - 3, 2)):
        height = bar_height(i)
        for y in range(28 - height, 29):
            px[y][x] = GREEN
    return px


def make_svg():
    """The logo as a scalable picture: a pixel of the icon is one unit, the
    frame and bars keep their squares, the curves are smooth strokes
    through the pixels' centres."""
    def colour(index):
        return "#%02x%02x%02x" % PALETTE[index]

    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (SIZE, SIZE, SIZE, SIZE),
           '  <title>ZEPH</title>',
           '  <rect x="0.5" y="0.5" width="%d" height="%d" fill="%s" stroke="%s" stroke-width="1"/>'
           % (SIZE - 1, SIZE - 1, colour(WHITE), colour(BLACK)),
           '  <rect x="1" y="%d" width="%d" height="1" fill="%s"/>' % (MIDDLE, SIZE - 2, colour(BLACK))]
    for i, x in enumerate(range(3, SIZE - 3, 2)):
        height = bar_height(i)
        out.append('  <rect x="%d" y="%d" width="1" height="%d" fill="%s"/>'
                   % (x, 28 - height, height + 1, colour(GREEN)))
    for index, period, phase in CURVES:
        steps = [2 + k / 4 for k in range(4 * (SIZE - 5) + 1)]
        points = " ".join("%.2f,%.2f" % (x + 0.5, curve_y(x, period, phase) + 0.5) for x in steps)
        out.append('  <polyline points="%s" fill="none" stroke="%s" stroke-width="1.25" '
                   'stroke-linejoin="round" stroke-linecap="round"/>' % (points, colour(index)))
    out.append('</svg>')
    return "\n".join(out) + "\n"


# The small sizes, drawn for their own pixel grids instead of scaled down:
# the frame, the middle line, the two curves and a few bars, each on whole
# pixels, with the curves twice as thick as the large icon's.
# size: (middle line's row, curves' amplitude, curves' width, bars' heights)
SMALL = {
    16: (6, 3.6, 1.6, (2, 3, 1, 3)),
    22: (9, 5.2, 2.0, (2, 4, 1, 3, 4)),
    24: (10, 5.8, 2.0, (2, 4, 1, 3, 4)),
}


def make_small_svg(n):
    """The logo for an n-pixel icon, one unit a pixel."""
    def colour(index):
        return "#%02x%02x%02x" % PALETTE[index]

    middle, amplitude, width, bars = SMALL[n]
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (n, n, n, n),
           '  <title>ZEPH</title>',
           '  <rect x="0.5" y="0.5" width="%d" height="%d" fill="%s" stroke="%s" stroke-width="1"/>'
           % (n - 1, n - 1, colour(WHITE), colour(BLACK)),
           '  <rect x="1" y="%d" width="%d" height="1" fill="%s"/>' % (middle, n - 2, colour(BLACK))]
    # Bars two pixels wide with a pixel between them, centred, standing on
    # the second row above the frame.
    span = 3 * len(bars) - 1
    left = (n - span) // 2
    for i, height in enumerate(bars):
        out.append('  <rect x="%d" y="%d" width="2" height="%d" fill="%s"/>'
                   % (left + 3 * i, n - 2 - height, height, colour(GREEN)))
    # Fewer waves than the large icon's: the red curve one whole wave from
    # the middle line upwards, the blue one downwards and slower.
    x0, x1 = 2.0, n - 2.0
    centre = middle + 0.5
    curves = ((RED, lambda t: math.sin(2 * math.pi * t)), (NAVY, lambda t: -math.sin(2 * math.pi * 0.8 * t)))
    for index, wave in curves:
        steps = [k / 48 for k in range(49)]
        points = " ".join("%.2f,%.2f" % (x0 + (x1 - x0) * t, centre - amplitude * wave(t)) for t in steps)
        out.append('  <polyline points="%s" fill="none" stroke="%s" stroke-width="%.1f" '
                   'stroke-linejoin="round" stroke-linecap="round"/>' % (points, colour(index), width))
    out.append('</svg>')
    return "\n".join(out) + "\n"


def draw_hand():
    """A pointing hand, white with a black outline; the tip of the index
    finger is at (13, 3), the hot spot. Gives rows of 'W', 'B' or ' '."""
    inside = set()

    def box(x0, y0, x1, y1):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                inside.add((x, y))

    box(13, 3, 13, 3)            # rounded tip of the index finger
    box(12, 4, 14, 17)           # index finger
    box(16, 10, 18, 17)          # middle finger
    box(17, 9, 17, 9)
    box(20, 11, 22, 17)          # ring finger
    box(21, 10, 21, 10)
    box(24, 13, 25, 18)          # little finger
    box(9, 17, 25, 25)           # palm
    box(6, 15, 7, 19)            # thumb
    box(7, 14, 7, 14)
    box(8, 17, 8, 22)
    box(7, 20, 8, 21)
    box(10, 26, 24, 28)          # wrist
    rows = []
    for y in range(SIZE):
        row = ""
        for x in range(SIZE):
            if (x, y) in inside:
                row += "W"
            elif any((x + dx, y + dy) in inside for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                row += "B"
            else:
                row += " "
        rows.append(row)
    # Lines that part the fingers where they meet the palm.
    rows = [list(r) for r in rows]
    for x, y0, y1 in ((15, 17, 19), (19, 17, 19), (23, 17, 19)):
        for y in range(y0, y1 + 1):
            rows[y][x] = "B"
    return ["".join(r) for r in rows]


def bitmap_header(bits, height_rows, image_bytes, colours):
    return struct.pack("<IiiHHIIiiII", 40, SIZE, height_rows, 1, bits, 0, image_bytes, 0, 0, colours, 0)


def make_ico(px):
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in PALETTE)
    xor = b""
    for y in reversed(range(SIZE)):
        row = px[y]
        xor += bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2))
    mask = b"\0" * (4 * SIZE)  # every pixel opaque
    image = bitmap_header(4, 2 * SIZE, len(xor) + len(mask), 16) + palette + xor + mask
    head = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return head + entry + image


def make_cur(rows, hot):
    palette = struct.pack("BBBB", 0, 0, 0, 0) + struct.pack("BBBB", 255, 255, 255, 0)
    xor = b""
    mask = b""
    for y in reversed(range(SIZE)):
        xbits = mbits = 0
        for x in range(SIZE):
            c = rows[y][x]
            xbits = (xbits << 1) | (1 if c == "W" else 0)
            mbits = (mbits << 1) | (1 if c == " " else 0)
        xor += struct.pack(">I", xbits)
        mask += struct.pack(">I", mbits)
    image = bitmap_header(1, 2 * SIZE, len(xor) + len(mask), 2) + palette + xor + mask
    head = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, hot[0], hot[1], len(image), 6 + 16)
    return head + entry + image


def write_png(path, rgb_rows, scale=8):
    raw = b""
    for row in rgb_rows:
        line = b"".join(bytes(c) * scale for c in row)
        raw += (b"\0" + line) * scale
    w, h = len(rgb_rows[0]) * scale, len(rgb_rows) * scale

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# The 48-pixel icon: the large drawing at one and a half pixels a unit, where
# the frame, the middle line and the bars would fall between pixels (a grey
# frame, fringed bars). They are put on whole pixels instead, two pixels
# wide; the curves keep their smooth strokes.
MEDIUM = 48


def make_medium_svg():
    """The large design for a 48-pixel icon, one unit a pixel."""
    def colour(index):
        return "#%02x%02x%02x" % PALETTE[index]

    n, scale = MEDIUM, MEDIUM / SIZE
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (n, n, n, n),
           '  <title>ZEPH</title>',
           '  <rect x="1" y="1" width="%d" height="%d" fill="%s" stroke="%s" stroke-width="2"/>'
           % (n - 2, n - 2, colour(WHITE), colour(BLACK)),
           '  <rect x="2" y="%d" width="%d" height="2" fill="%s"/>'
           % (int(MIDDLE * scale), n - 4, colour(BLACK))]
    # The bars two pixels wide with a pixel between them, centred, standing
    # two rows above the frame.
    bottom = n - 4
    for i in range(len(range(3, SIZE - 3, 2))):
        height = math.floor((bar_height(i) + 1) * scale + 0.5)
        out.append('  <rect x="%d" y="%d" width="2" height="%d" fill="%s"/>'
                   % (5 + 3 * i, bottom - height, height, colour(GREEN)))
    for index, period, phase in CURVES:
        steps = [2 + k / 4 for k in range(4 * (SIZE - 5) + 1)]
        points = " ".join("%.2f,%.2f" % ((x + 0.5) * scale, (curve_y(x, period, phase) + 0.5) * scale)
                          for x in steps)
        out.append('  <polyline points="%s" fill="none" stroke="%s" stroke-width="%.2f" '
                   'stroke-linejoin="round" stroke-linecap="round"/>' % (points, colour(index), 1.25 * scale))
    out.append('</svg>')
    return "\n".join(out) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    logo = draw_logo()
    hand = draw_hand()
    with open(os.path.join(here, "logo.ico"), "wb") as f:
        f.write(make_ico(logo))
    with open(os.path.join(here, "zeph.svg"), "w", encoding="utf-8") as f:
        f.write(make_svg())
    for n in sorted(SMALL):
        with open(os.path.join(here, "zeph-%d.svg" % n), "w", encoding="utf-8") as f:
            f.write(make_small_svg(n))
    with open(os.path.join(here, "zeph-%d.svg" % MEDIUM), "w", encoding="utf-8") as f:
        f.write(make_medium_svg())
    with open(os.path.join(here, "hand.cur"), "wb") as f:
        f.write(make_cur(hand, (13, 3)))
    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        out = sys.argv[2]
        write_png(os.path.join(out, "logo.png"), [[PALETTE[c] for c in row] for row in logo])
        shade = {"W": (255, 255, 255), "B": (0, 0, 0), " ": (0, 160, 160)}
        hand_rgb = [[shade[c] for c in row] for row in hand]
        hand_rgb[3][13] = (255, 0, 0)  # marks the hot spot in the preview only
        write_png(os.path.join(out, "hand.png"), hand_rgb)


if __name__ == "__main__":
    main()
