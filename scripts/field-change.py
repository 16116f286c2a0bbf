#!/usr/bin/env python3
"""field-change.py BEFORE.png AFTER.png : how many pixels of the field being edited (the topmost
red bar of the form, its first cell, where the cursor blinks, left out) differ between two
terminal screenshots of the same window."""
import subprocess
import sys


def pixels(png):
    size = subprocess.run(["identify", "-format", "%w %h", png], capture_output=True, text=True,
                          check=True).stdout.split()
    raw = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], capture_output=True,
                         check=True).stdout
    return int(size[0]), int(size[1]), raw


def red(p):
    return p[0] >= 120 and p[1] * 2 <= p[0] and p[2] * 2 <= p[0]


def main():
    width, height, before = pixels(sys.argv[1])
    _, _, after = pixels(sys.argv[2])
    at = lambda raw, x, y: raw[(y * width + x) * 3:(y * width + x) * 3 + 3]
    # Red bars from the top: the field (9 cells, its first perhaps under a block cursor), then
    # the key bar (74 cells), which gives the width of a cell.
    bars, rows = [], []
    for y in range(height):
        reds = [x for x in range(width) if red(at(before, x, y))]
        if len(reds) >= 20:
            rows.append((y, reds[0], reds[-1]))
        elif rows:
            bars.append(rows)
            rows = []
    if len(bars) < 2:
        print(0)
        return
    field, keys = bars[0], bars[1]
    cell = (max(r[2] for r in keys) - min(r[1] for r in keys) + 1) / 74
    left = min(r[1] for r in field)
    right = max(r[2] for r in field)
    if round((right - left + 1) / cell) >= 9:
        left += round(cell)
    rows = field
    changed = 0
    for y, _, _ in rows:
        for x in range(left, right + 1):
            a, b = at(before, x, y), at(after, x, y)
            if sum(abs(a[i] - b[i]) for i in range(3)) > 60:
                changed += 1
    print(changed)


main()
