"""Plain PNG files from the standard library alone: 8 bits a channel, rows
unfiltered, compressed at level 9, so a generator run again writes the same
bytes."""

import struct
import zlib


def write_png_rows(path, width, height, channels, raw):
    """raw: every row as a 0 filter byte and then its pixels, `channels`
    bytes each (3 for RGB, 4 for RGBA)."""

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    colour_type = {3: 2, 4: 6}[channels]
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def byte(v):
    """A channel in 0..1 as a byte, rounded and clamped."""
    return max(0, min(255, int(round(v * 255))))
