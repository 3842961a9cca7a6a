#!/usr/bin/env python3
"""Writes utf8_table.txt: byte sequences around every boundary of UTF-8 with the answer
of Python's strict UTF-8 decoder. The table is committed; rerun only to extend it.

Line format: <hex bytes> ok <code points in hex, space separated>
         or: <hex bytes> bad
"""
import os

SECOND = [0x00, 0x41, 0x7F, 0x80, 0x81, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF]
THIRD = [0x7F, 0x80, 0xBF, 0xC0]
FOURTH = [0x41, 0x80, 0xBF, 0xC0]


def sequences():
    for a in range(256):
        yield bytes([a])
        yield bytes([a, 0x41])
    for a in range(0x80, 0x100):
        for b in SECOND:
            yield bytes([a, b])
    for a in list(range(0xE0, 0xF0)) + [0x80, 0xC2, 0xDF, 0xF0, 0xF4, 0xF5, 0xF8, 0xFC, 0xFF]:
        for b in SECOND:
            for c in THIRD:
                yield bytes([a, b, c])
    for a in range(0xF0, 0x100):
        for b in SECOND:
            for c in THIRD:
                for d in FOURTH:
                    yield bytes([a, b, c, d])
    # Valid characters next to each other and next to broken ones.
    yield "aé€😀".encode()
    yield "é".encode() + b"\xe0\x80\x80" + b"x"
    yield "😀".encode()[:3] + b"x"
    yield b"\xed\x9f\xbf\xee\x80\x80"   # U+D7FF, U+E000 around the surrogates
    yield b"\xf4\x8f\xbf\xbf"           # U+10FFFF


def main():
    seen = set()
    lines = []
    for seq in sequences():
        if seq in seen:
            continue
        seen.add(seq)
        try:
            text = seq.decode("utf-8", "strict")
            lines.append(seq.hex() + " ok " + " ".join("%x" % ord(ch) for ch in text))
        except UnicodeDecodeError:
            lines.append(seq.hex() + " bad")
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "utf8_table.txt")
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
