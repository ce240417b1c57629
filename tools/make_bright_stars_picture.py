#!/usr/bin/python3
"""Renders the star list's header picture from the app's own star catalogue.

Run with Debian's python3 (standard library only):

    /usr/bin/python3 tools/make_bright_stars_picture.py            write the picture
    /usr/bin/python3 tools/make_bright_stars_picture.py --check    compare with the committed file

It reads assets/contents/starsLib.xml (right ascension in hours, declination in degrees and the
visual magnitude of the 100 ranked stars) and writes
assets/images/Contentbild_100_hellste_objekte.png, 1212 x 478 pixels (twice the list's picture box
of 606 x 239 master pixels): the whole sky from declination -70 to +70 degrees as a flat map, right
ascension growing to the left as on a star chart, with a faint grid of every 2 hours and 30 degrees,
and each star as a soft disc whose size and brightness follow its magnitude, tinted by nothing
but brightness. A re-run writes the same bytes.
"""

import math
import os
import struct
import sys
import xml.etree.ElementTree as ElementTree
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CATALOGUE = os.path.join(ROOT, "assets", "contents", "starsLib.xml")
OUTPUT = os.path.join(ROOT, "assets", "images", "Contentbild_100_hellste_objekte.png")

WIDTH, HEIGHT = 1212, 478
DEC_TOP, DEC_BOTTOM = 70.0, -70.0
# Background: the sky view's palette, darker at the top.
TOP = (0x06, 0x0A, 0x14)
BOTTOM = (0x1C, 0x2A, 0x3A)
GRID = (0x51, 0x6C, 0x78)
GRID_ALPHA = 0.22
STAR = (0xFF, 0xFF, 0xFF)
GLOW = (0x7E, 0xB5, 0xF5)


def read_stars():
    stars = []
    for element in ElementTree.parse(CATALOGUE).getroot():
        try:
            ra = float(element.findtext("ra"))
            dec = float(element.findtext("dec"))
            mag = float(element.findtext("mag"))
        except (TypeError, ValueError):
            continue
        if math.isfinite(ra) and math.isfinite(dec) and math.isfinite(mag):
            stars.append((ra, dec, mag))
    return stars


def place(ra, dec):
    x = (1.0 - (ra % 24.0) / 24.0) * WIDTH
    y = (DEC_TOP - dec) / (DEC_TOP - DEC_BOTTOM) * HEIGHT
    return x, y


def render(stars):
    pixels = []
    for y in range(HEIGHT):
        t = y / (HEIGHT - 1)
        row = [tuple(TOP[c] + (BOTTOM[c] - TOP[c]) * t for c in range(3))] * WIDTH
        pixels.append(list(row))

    def blend(x, y, colour, alpha):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT and alpha > 0.0:
            old = pixels[y][x]
            a = min(1.0, alpha)
            pixels[y][x] = tuple(old[c] + (colour[c] - old[c]) * a for c in range(3))

    for hour in range(0, 24, 2):
        x = int(round((1.0 - hour / 24.0) * WIDTH)) % WIDTH
        for y in range(HEIGHT):
            blend(x, y, GRID, GRID_ALPHA)
    for dec in range(-60, 61, 30):
        _, yf = place(0.0, dec)
        y = int(round(yf))
        for x in range(WIDTH):
            blend(x, y, GRID, GRID_ALPHA * (1.6 if dec == 0 else 1.0))

    # Brightest last, so that they stand on top.
    for ra, dec, mag in sorted(stars, key=lambda s: -s[2]):
        if not DEC_BOTTOM - 2.0 <= dec <= DEC_TOP + 2.0:
            continue
        cx, cy = place(ra, dec)
        # Magnitude -1.5 gives a core of radius 4.5 px, magnitude 2 of 1.6 px.
        core = max(1.2, 3.3 - 0.8 * mag)
        glow = core * 3.2
        reach = int(math.ceil(glow * 2.0))
        for y in range(int(cy) - reach, int(cy) + reach + 1):
            for x in range(int(cx) - reach, int(cx) + reach + 1):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                blend(x, y, GLOW, 0.35 * math.exp(-(d / glow) ** 2))
                blend(x, y, STAR, max(0.0, min(1.0, core + 0.5 - d)))
    return pixels


def png(pixels):
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b in row:
            raw.extend((int(round(r)), int(round(g)), int(round(b))))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def main():
    data = png(render(read_stars()))
    if "--check" in sys.argv[1:]:
        with open(OUTPUT, "rb") as existing:
            same = existing.read() == data
        print("up to date" if same else "differs: run without --check")
        return 0 if same else 1
    with open(OUTPUT, "wb") as out:
        out.write(data)
    print("wrote", os.path.relpath(OUTPUT, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
