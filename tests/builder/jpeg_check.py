#!/usr/bin/env python3
"""Checks that JPEG files are what the player is given: a baseline frame, no
APP segment but a plain JFIF one, no comment, nothing after the end marker.
Prints one line per file that is not, and exits 1 if any."""
import sys


def problems(data):
    if data[:2] != b"\xff\xd8":
        return ["not a JPEG"]
    found, at, baseline = [], 2, False
    while at + 4 <= len(data):
        if data[at] != 0xFF:
            return found + ["bad marker at %d" % at]
        marker = data[at + 1]
        if marker == 0xFF:
            at += 1
            continue
        if marker == 0xD9:
            if at + 2 != len(data):
                found.append("%d bytes after the end" % (len(data) - at - 2))
            break
        length = data[at + 2] << 8 | data[at + 3]
        body = data[at + 4:at + 2 + length]
        if 0xE0 <= marker <= 0xEF and not (marker == 0xE0 and body[:5] == b"JFIF\0"):
            found.append("APP%d segment %r" % (marker - 0xE0, body[:12]))
        if marker == 0xFE:
            found.append("comment")
        if 0xC1 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            found.append("frame 0x%02X is not baseline" % marker)
        baseline |= marker == 0xC0
        at += 2 + length
        if marker == 0xDA:  # skip the entropy-coded data
            while at + 1 < len(data) and not (data[at] == 0xFF and data[at + 1] not in (0, 0xFF)
                                               and not 0xD0 <= data[at + 1] <= 0xD7):
                at += 1
    if not baseline:
        found.append("no baseline frame")
    return found


failed = False
for name in sys.argv[1:]:
    with open(name, "rb") as f:
        p = problems(f.read())
    if p:
        failed = True
        print("%s: %s" % (name, "; ".join(p)))
sys.exit(1 if failed else 0)
