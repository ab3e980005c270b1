#!/usr/bin/env python3
"""Writes the starting corpus of fuzz_gzip: small gzip files with every
header part, several members, damaged trailers and a truncated body."""
import os
import random
import struct
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fuzz_gzip")


def member(data, flags=0, extra=b"", name=b"", comment=b"", crc=None, isize=None):
    out = bytes([0x1F, 0x8B, 8, flags]) + struct.pack("<I", 0) + b"\x00\x0b"
    if flags & 0x04:
        out += struct.pack("<H", len(extra)) + extra
    if flags & 0x08:
        out += name + b"\0"
    if flags & 0x10:
        out += comment + b"\0"
    if flags & 0x02:
        out += b"\x12\x34"
    body = zlib.compressobj(6, zlib.DEFLATED, -15)
    out += body.compress(data) + body.flush()
    out += struct.pack("<II", zlib.crc32(data) if crc is None else crc, len(data) if isize is None else isize)
    return out


def main():
    os.makedirs(HERE, exist_ok=True)
    text = b"".join(b"line %d: the quick brown fox\r\n" % i for i in range(300))
    seeds = {
        "plain.gz": member(text),
        "all-flags.gz": member(text, 0x1E, b"AB\x02\x00hi", b"Velorin.new", b"comment"),
        "name-with-folders.gz": member(b"x", 0x08, name=b"..\\sub\\x.exe"),
        "two-members.gz": member(b"first\n") + member(b"second\n", 0x08, name=b"2.txt"),
        "bad-crc.gz": member(text, crc=1),
        "bad-isize.gz": member(text, isize=7),
        "truncated.gz": member(text)[:60],
        "empty-body.gz": member(b""),
        "stored.gz": member(random.Random(1).randbytes(3000)),
    }
    for name, data in seeds.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
