#!/usr/bin/env python3
"""screen-contrast.py SHOT.png white|yellow : the contrast ratio (WCAG 2) of the form's text on its
blue background in a terminal screenshot, with both colours. The most frequent bluish colour is
the background; the text is the most frequent white (or yellow) colour inside the box that the
background spans (not the terminal's menu bar), as the glyphs' inner pixels show it.
screen-contrast.py SHOT.png hatch : for a graph's screenshot, the marks of the loss (red) and the
profit (green) hatching against black and against the graph's background (the most frequent
colour): "loss R:1 (#rrggbb, N px) profit R:1 (...) background #rrggbb R:1", each mark the most
frequent colour of its hue; N counts the pixels of that hue. A flat blend of ░ shows as a dark
colour with a low ratio."""
import array
import collections
import subprocess
import sys


def pixels(png):
    """Width, height and the pixels as numbers (red in the lowest byte), row by row."""
    size = subprocess.run(["identify", "-format", "%w %h", png], capture_output=True, text=True,
                          check=True).stdout.split()
    raw = subprocess.run(["convert", png, "-depth", "8", "rgba:-"], capture_output=True,
                         check=True).stdout
    values = array.array("I", raw)
    if sys.byteorder != "little":
        values.byteswap()
    return int(size[0]), int(size[1]), values


def rgb(value):
    return value & 255, (value >> 8) & 255, (value >> 16) & 255


def luminance(rgb):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def bluish(c):
    return c[2] >= max(c[0], c[1]) + 20


def whitish(c):
    return min(c) >= 150 and max(c) - min(c) <= 40


def yellowish(c):
    return c[0] >= 120 and c[1] >= 120 and c[2] <= min(c[0], c[1]) - 60


def reddish(c):
    return c[0] >= c[1] + 40 and c[0] >= c[2] + 40


def greenish(c):
    return c[1] >= c[0] + 40 and c[1] >= c[2] + 40


def ratio(a, b):
    l1, l2 = sorted((luminance(a), luminance(b)), reverse=True)
    return (l1 + 0.05) / (l2 + 0.05)


def hatch(png):
    width, height, raw = pixels(png)
    counts = collections.Counter(raw)
    back = rgb(counts.most_common(1)[0][0])
    out = []
    for name, hue in (("loss", reddish), ("profit", greenish)):
        marks = [(n, rgb(c)) for c, n in counts.items() if hue(rgb(c))]
        if not marks:
            out.append("%s none" % name)
            continue
        mark = max(marks)[1]
        out.append("%s %.1f:1 (#%02x%02x%02x, %d px)" % (name, ratio(mark, (0, 0, 0)), *mark,
                                                         sum(n for n, _ in marks)))
    out.append("background #%02x%02x%02x %.1f:1" % (*back, ratio(back, (0, 0, 0))))
    print(" ".join(out))


def main():
    png, kind = sys.argv[1], sys.argv[2]
    if kind == "hatch":
        hatch(png)
        return
    width, height, raw = pixels(png)
    at = lambda x, y: rgb(raw[y * width + x])
    counts = collections.Counter(raw)
    back = max((n, rgb(c)) for c, n in counts.items() if bluish(rgb(c)))[1]
    rows = [y for y in range(height) if at(width // 2, y) == back or at(width // 4, y) == back]
    cols = [x for x in range(width) if at(x, height // 2) == back or at(x, height // 4) == back]
    want = whitish if kind == "white" else yellowish
    inside = collections.Counter()
    for y in range(rows[0], rows[-1] + 1):
        inside.update(raw[y * width + cols[0]:y * width + cols[-1] + 1])
    text = max((n, rgb(c)) for c, n in inside.items() if want(rgb(c)))[1]
    l1, l2 = sorted((luminance(text), luminance(back)), reverse=True)
    print("%.1f:1 (#%02x%02x%02x on #%02x%02x%02x)" % ((l1 + 0.05) / (l2 + 0.05), *text, *back))


main()
