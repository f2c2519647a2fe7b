#!/usr/bin/env python3
"""Packs PNG pictures into one Windows icon file (.ico), each stored as PNG (Windows Vista on).

Usage: png_icon.py OUTPUT.ico PICTURE.png...
"""
import struct
import sys


def main(output, pictures):
    entries = []
    for path in pictures:
        with open(path, "rb") as f:
            data = f.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
            sys.exit(f"png_icon.py: {path} is not a PNG picture")
        width, height = struct.unpack(">II", data[16:24])
        if width > 256 or height > 256:
            sys.exit(f"png_icon.py: {path} is larger than 256 pixels")
        entries.append((width, height, data))
    entries.sort(key=lambda e: e[0])
    offset = 6 + 16 * len(entries)
    header = struct.pack("<HHH", 0, 1, len(entries))
    directory = b""
    for width, height, data in entries:
        # 256 is written as 0.
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(output, "wb") as f:
        f.write(header + directory + b"".join(e[2] for e in entries))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2:])
