#!/usr/bin/env python3
"""Writes the hand-built memory images of tests/data (the round-trip test also builds the
default sets of several models through the store)."""
import os
import struct
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data")


def erased():
    return bytearray([0xFF] * 2048)


def word(units):
    return int("%08d" % units, 16)


def put32(b, a, v):
    b[a:a + 4] = struct.pack("<I", v)


def put16(b, a, v):
    b[a:a + 2] = struct.pack("<H", v)


def edge_values():
    """Five channels in a ring (receive only, CDCSS inverted, a tone index out of its table,
    one not in use), sixteen personalities, two scan lists, the DTMF ID 12*#, a DTMF emergency
    ID, full, NUL, erased and short messages, a radio information block, odd volumes."""
    b = erased()
    chans = [
        (40032500, 40032500, 0x5014, 0x5014, 0x33, 0x22, 0, 0x08),
        (44999375, None, 0xC012, 0x1000, 0x03, 0x21, 1, 0x76),
        (40000000, 47000000, 0x70FF, 0x1000, 0x77, 0x10, 15, 0xF0),
        (None, None, 0x1000, 0x1000, 0xFF, 0x02, 0, 0x00),
        (43300000, 43300000, 0x9001, 0x806B, 0x66, 0x02, 2, 0x40),
    ]
    n = len(chans)
    for i, (rx, tx, rt, tt, st, sp, pe, sw) in enumerate(chans):
        a = 1408 + 20 * i
        put16(b, a, 1408 + 20 * ((i - 1) % n))
        put16(b, a + 2, 1408 + 20 * ((i + 1) % n))
        put32(b, a + 4, 0xFFFFFFFF if rx is None else word(rx))
        put32(b, a + 8, 0xFFFFFFFF if tx is None else word(tx))
        put16(b, a + 12, rt)
        put16(b, a + 14, tt)
        b[a + 16:a + 20] = bytes([st, sp, pe, sw])
    for i in range(16):
        b[304 + 8 * i:312 + 8 * i] = bytes([0xFF, 1, i % 5, i % 3, 0, 0, 0xC0 | i, 0xFF])
    used = [1, 2, 3, 5]
    for i, count in enumerate([4, 16]):
        rec = bytearray([0xFF] * 32)
        rec[4:16] = bytes([count, 0xE2 | ((i + 1) << 1), 0xC1, 8, 2, 5, 0xF9, 5, 3, 0x1F, 0xFE, 0xFF])
        for k in range(16):
            rec[16 + k] = used[k % 4] if k < 12 else 255
        b[528 + 32 * i:560 + 32 * i] = rec
    b[432:448] = bytes([0x12, 0xEF, 0, 0, 4, 2, 0x3A, 25, 5, 5] + [0xFF] * 6)
    b[592:624] = bytes([10, 5, 0xF9, 0xE2, 1, 14, 15, 0, 0, 0, 0xFF, 0xFF, 3, 10, 10, 0xF9, 10,
                        10, 0xFE, 10, 0xFD, 20, 20] + [0xFF] * 9)
    for k in range(16):
        a = 624 + 10 * k
        put32(b, a, word(44000000) if k == 0 else 0)
        put32(b, a + 4, word(44015000) if k == 0 else 0)
        b[a + 8] = b[a + 9] = 3 if k == 0 else 0
    for i in range(5):
        put32(b, 624 + 160 + 4 * i, word(40015000 + i * 1000000))
        put32(b, 624 + 180 + 4 * i, word(40000000 + i * 1000000))
    b[825] = 8
    for k in range(192):
        b[832 + k] = (k * 37 + 11) & 0xFF
    emb = bytearray(b" " * 144)
    emb[0:8] = b"secret  "
    emb[8:16] = bytes([0xFF] * 8)
    emb[16:48] = b"A message that fills all 32 char"
    emb[48:80] = bytes(32)
    emb[80:112] = b"abc" + b" " * 29
    emb[112:144] = bytes([0xFF] + [0x20] * 31)
    b[1024:1168] = emb
    info = bytearray([0xFF] * 104)
    info[0:12] = b"Edge Model\0\0"
    info[12], info[14], info[15] = 0x85, 1, 0
    info[24:28] = struct.pack("<I", word(40000000))
    info[28:32] = struct.pack("<I", word(47000000))
    info[56:72] = b"SN-0000000000001"
    b[16:120] = info
    b[120:131] = bytes([28, 29, 66, 75, 75, 80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE])
    b[131:145] = bytes([1, 127, 0, 127, 15, 15, 99, 15, 15] + [0xFF] * 5)
    b[273:279] = bytes([4, 0, 7, 0, 0x12, 0x34])
    b[279:281] = bytes([0xF1, 15])
    b[281:295] = bytes([5, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0xB5] + [0xFF] * 7)
    b[295:297] = bytes([0xFF, 0xD7])
    return b


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, image in (("erased.bin", erased()), ("edge-values.bin", edge_values())):
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(image)
    return 0


if __name__ == "__main__":
    sys.exit(main())
