#!/usr/bin/env python3
"""Checks a screenshot of the running game against the state dump taken in
the same frame: the picture is not blank, and a known element of the scene
shown is drawn where the layout puts it.

    frame_check.py SHOT.png DUMP.json

Standard library only: a small PNG reader for the 8-bit RGB/RGBA files the
game writes.
"""
import json
import struct
import sys
import zlib

CANVAS_HEIGHT = 579.0  # layout units, whatever the screen

# Per scene: an element to look at, the point to probe as a fraction of its
# size from its pivot (clear of any centred label), and what must be there:
# "tint" (the colour of its Image, within a tolerance, as the sprites shade
# it) or "not-background".
KNOWN_ELEMENTS = {
    # A first launch: the menu shows the tutorial slides.
    "Menu": ("Canvas/Sections/Tutorial/TutorialSlides/Start", (0.46, 0.0), "tint"),
    "Loading": ("Canvas/Logo", (-0.375, 0.0), "not-background"),
}


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("only 8-bit RGB/RGBA PNGs without interlacing are read here")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def colour_of(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def distance(a, b):
    return max(abs(x - y) for x, y in zip(a, b))


def main(shot, dump_file):
    width, height, rows = read_png(shot)
    with open(dump_file) as f:
        dump = json.load(f)
    if [width, height] != dump["screen"]:
        return "the screenshot is %dx%d, the screen %s" % (width, height, dump["screen"])

    colours = {c for row in rows[::4] for c in row[::4]}
    if len(colours) <= 8:
        return "the picture is blank: %d colours" % len(colours)

    scene = dump["scene"]
    if scene not in KNOWN_ELEMENTS:
        return "no known element for the scene %r: add one to KNOWN_ELEMENTS" % scene
    path, (fx, fy), expect = KNOWN_ELEMENTS[scene]
    objects = {o["path"]: o for o in dump["objects"]}
    element = objects.get(path)
    if not element or not element["active"]:
        return "%s is not an active object of %s" % (path, scene)
    ppu = height / CANVAS_HEIGHT
    x = element["position"][0] + fx * element["rect"]["size"][0] * ppu
    y = element["position"][1] + fy * element["rect"]["size"][1] * ppu
    seen = rows[height - 1 - int(y)][int(x)]
    background = rows[2][2]  # a corner: nothing of the layouts sits there
    where = "%s at (%d, %d) from the bottom left" % (path, x, y)
    if distance(seen, background) < 40:
        return "%s shows the background %s" % (where, background)
    if expect == "tint":
        image = next(c for c in element["components"] if c["type"] == "Image")
        tint = colour_of(image["fields"]["color"])
        if distance(seen, tint) > 60:
            return "%s shows %s, not its colour %s" % (where, seen, tint)
    print("frame_check: %s: %d colours; %s shows %s" % (scene, len(colours), where, seen))
    return None


if __name__ == "__main__":
    problem = main(sys.argv[1], sys.argv[2])
    if problem:
        print("frame_check: " + problem, file=sys.stderr)
        sys.exit(1)
