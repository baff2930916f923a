#!/usr/bin/env python3
"""Checks that every text a screenshot shows stands out from what is behind it.

    contrast.py SHOT.png DUMP.json [--under PATH] [--line PATH]...

Each active label in the dump (only those under PATH with --under) is found
on the screenshot: its glyphs are the pixels of its colour in its rectangle,
its background the commonest other colour among them. The pair must reach
4.5:1, or 3:1 for large text (24 px, or 18.7 px bold). A label whose colour
does not show in its rectangle is covered by something else and is skipped.
Each --line object (a thin bar such as the bottom limit) must reach 4.5:1
against the colour just above it. Prints one line per failure; exit 1 if any.
"""
import json
import sys
from collections import Counter

# The PNG reader and the layout's height are the frame check's.
from frame_check import CANVAS_HEIGHT, distance, read_png


def luminance(rgb):
    def lin(c):
        c /= 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5, 7))


def over(fg, alpha, bg):
    return tuple(round(f * alpha + b * (1 - alpha)) for f, b in zip(fg, bg))


class Layout:
    """Rectangles of the dump's objects on the screenshot, from their layout."""

    def __init__(self, dump):
        self.width, self.height = dump["screen"]
        self.ppu = self.height / CANVAS_HEIGHT
        self.objects = {o["path"]: o for o in dump["objects"]}

    def parent(self, path):
        return self.objects.get(path.rsplit("/", 1)[0]) if "/" in path else None

    def size(self, obj):
        """In layout units."""
        r = obj["rect"]
        parent = self.parent(obj["path"])
        psize = self.size(parent) if parent else (self.width / self.ppu, CANVAS_HEIGHT)
        return tuple((psize[i] * (r["anchorMax"][i] - r["anchorMin"][i]) + r["size"][i]) * r["scale"][i]
                     for i in (0, 1))

    def alpha(self, obj):
        parent = self.parent(obj["path"])
        return obj["rect"]["alpha"] * (self.alpha(parent) if parent else 1.0)

    def box(self, obj):
        """Pixel columns and rows (top row 0) of the object's rectangle."""
        w, h = (s * self.ppu for s in self.size(obj))
        px, py = obj["position"]
        pivot = obj["rect"]["pivot"]
        left, bottom = px - pivot[0] * w, py - pivot[1] * h
        x0, x1 = max(0, int(left)), min(self.width, int(left + w + 0.5))
        y0, y1 = max(0, int(self.height - (bottom + h))), min(self.height, int(self.height - bottom + 0.5))
        return x0, x1, y0, y1


def region(rows, box):
    x0, x1, y0, y1 = box
    return [rows[y][x] for y in range(y0, y1) for x in range(x0, x1)]


def check_label(rows, layout, obj, fields, problems):
    alpha = colour(fields["color"])[3] / 255.0 * layout.alpha(obj)
    if not fields["text"].strip() or alpha <= 0:
        return
    x0, x1, y0, y1 = layout.box(obj)
    fg_own = colour(fields["color"])[:3]
    # The glyphs: pixels of (nearly) the label's colour, laid over what the
    # rectangle mostly shows; behind them, what lies between them.
    common = Counter(region(rows, (x0, x1, y0, y1))).most_common(1)
    if not common:
        return
    fg = over(fg_own, alpha, common[0][0])
    glyphs = [(x, y) for y in range(y0, y1) for x in range(x0, x1) if distance(rows[y][x], fg) <= 24]
    if not glyphs:
        return  # covered by something drawn later
    gx0, gx1 = min(x for x, _ in glyphs), max(x for x, _ in glyphs) + 1
    gy0, gy1 = min(y for _, y in glyphs), max(y for _, y in glyphs) + 1
    behind = Counter(p for p in region(rows, (gx0, gx1, gy0, gy1)) if distance(p, fg) > 96)
    if not behind:
        return
    bg = behind.most_common(1)[0][0]
    fg = over(fg_own, alpha, bg)
    px = fields["fontSize"] * layout.ppu
    large = px >= 24 or (fields.get("bold") and px >= 18.66)
    need = 3.0 if large else 4.5
    got = ratio(fg, bg)
    if got < need:
        problems.append(f"{obj['path']} \"{fields['text']}\": {got:.2f}:1 against #%02X%02X%02X, needs {need}:1"
                        % bg)


def check_line(rows, layout, obj, problems):
    x0, x1, y0, y1 = layout.box(obj)
    inside = Counter(region(rows, (x0, x1, y0, y1))).most_common(1)[0][0]
    above = Counter(region(rows, (x0, x1, max(0, y0 - 8), max(0, y0 - 2)))).most_common(1)[0][0]
    got = ratio(inside, above)
    if got < 4.5:
        problems.append(f"{obj['path']}: {got:.2f}:1 against #%02X%02X%02X, needs 4.5:1" % above)


def main(argv):
    if len(argv) < 3:
        raise SystemExit(__doc__)
    _, _, rows = read_png(argv[1])
    layout = Layout(json.load(open(argv[2])))
    under, lines = "", []
    args = argv[3:]
    while args:
        flag, value, args = args[0], args[1], args[2:]
        if flag == "--under":
            under = value
        elif flag == "--line":
            lines.append(value)
    problems = []
    for obj in layout.objects.values():
        if not obj["active"] or not obj["path"].startswith(under):
            continue
        for c in obj["components"]:
            if c["type"] == "Label":
                check_label(rows, layout, obj, c["fields"], problems)
    for path in lines:
        if path not in layout.objects:
            problems.append(f"{path}: not in the dump")
        else:
            check_line(rows, layout, layout.objects[path], problems)
    for p in problems:
        print(f"{argv[1]}: {p}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
