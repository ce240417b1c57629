#!/usr/bin/python3
"""Writes the portal stub's map tiles: plain generated 256 x 256 PNG tiles (a land tint, a grid
every 32 px, a river band and each tile's frame) for zoom 9 around Kassel, so that the location
map shows real tiles against the stub. Output: tools/portal-stub/www/tiles/{z}/{x}/{y}.png.

    /usr/bin/python3 tools/make_stub_tiles.py
"""
import math
import os
import struct
import zlib

ZOOM = 9
CENTRE = (51.3090209, 9.4762981)
RING_X, RING_Y = 3, 3
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "portal-stub", "www", "tiles")


def tile_of(lat, lng, zoom):
    n = 2 ** zoom
    x = (lng + 180.0) / 360.0 * n
    y = (1.0 - math.log(math.tan(math.radians(lat)) + 1.0 / math.cos(math.radians(lat))) / math.pi) / 2.0 * n
    return int(x), int(y)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def tile_pixels(tx, ty):
    land = (232, 228, 214) if (tx + ty) % 2 == 0 else (226, 222, 206)
    grid = (210, 205, 188)
    edge = (190, 184, 166)
    river = (150, 190, 226)
    rows = []
    for y in range(256):
        row = []
        wy = ty * 256 + y
        for x in range(256):
            wx = tx * 256 + x
            # A river meandering across the tiles in world pixels, continuous from tile to tile.
            centre = 0.6 * wx + 40.0 * math.sin(wx / 90.0)
            if abs(wy - (centre - 0.6 * 269 * 256 + 171 * 256)) < 7:
                colour = river
            elif x == 0 or y == 0:
                colour = edge
            elif x % 32 == 0 or y % 32 == 0:
                colour = grid
            else:
                colour = land
            row.extend(colour)
        rows.append(row)
    return rows


def main():
    cx, cy = tile_of(CENTRE[0], CENTRE[1], ZOOM)
    for tx in range(cx - RING_X, cx + RING_X + 1):
        folder = os.path.join(OUT, str(ZOOM), str(tx))
        os.makedirs(folder, exist_ok=True)
        for ty in range(cy - RING_Y, cy + RING_Y + 1):
            with open(os.path.join(folder, "%d.png" % ty), "wb") as f:
                f.write(png(256, 256, tile_pixels(tx, ty)))


if __name__ == "__main__":
    main()
