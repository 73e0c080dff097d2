#!/usr/bin/env python3
"""PNG copies of RGBA PAM pictures (as launcher/WebIcons.cpp writes them).

  png.py FILE.pam...    writes FILE.png beside each

Opaque pictures become RGB PNGs. The same pixels give the same bytes.
"""
import struct
import sys
import zlib


def read_pam(path):
    with open(path, "rb") as f:
        data = f.read()
    end = data.find(b"ENDHDR\n")
    if not data.startswith(b"P7\n") or end < 0:
        sys.exit("png.py: %s is not a PAM picture" % path)
    header = dict(line.split(b" ", 1) for line in data[3:end].splitlines() if b" " in line)
    width, height = int(header[b"WIDTH"]), int(header[b"HEIGHT"])
    if header.get(b"DEPTH") != b"4" or header.get(b"MAXVAL") != b"255":
        sys.exit("png.py: %s is not 8-bit RGBA" % path)
    pixels = data[end + len(b"ENDHDR\n"):]
    if len(pixels) != width * height * 4:
        sys.exit("png.py: %s is cut short" % path)
    return width, height, pixels


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(width, height, rgba):
    opaque = all(rgba[i] == 255 for i in range(3, len(rgba), 4))
    channels = 3 if opaque else 4
    rows = bytearray()
    for y in range(height):
        row = rgba[y * width * 4:(y + 1) * width * 4]
        if opaque:
            row = bytes(b for i, b in enumerate(row) if i % 4 != 3)
        rows += b"\0" + row
    header = struct.pack(">IIBBBBB", width, height, 8, 2 if channels == 3 else 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    for path in sys.argv[1:]:
        with open(path[:-4] + ".png" if path.endswith(".pam") else path + ".png", "wb") as f:
            f.write(png(*read_pam(path)))


if __name__ == "__main__":
    main()
