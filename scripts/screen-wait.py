#!/usr/bin/env python3
"""screen-wait.py GEOMETRY WHAT SHOT.png [SECONDS] : takes shots of the part GEOMETRY (WxH+X+Y) of
the X screen until it shows WHAT and two shots in a row are the same, and keeps the last one as
SHOT.png. WHAT, judged by the share of the colours the program paints with:
  form    the blue form with its red key bar, and no yellow help text
  help    the blue help screen with its yellow text
  saving  the blue form without its red key bar (the save dialog stands in its place)
  graph   the graph: hardly any blue, and the yellow scale texts
After SECONDS (default 60) it gives up: the last shot is kept, the shares are printed, exit 1."""
import subprocess
import sys
import time


def bluish(r, g, b):
    return b >= max(r, g) + 20


def reddish(r, g, b):
    return r >= 120 and g * 2 <= r and b * 2 <= r


def yellowish(r, g, b):
    return r >= 120 and g >= 120 and b <= min(r, g) - 60


# The shares (of every third pixel of every third row) that each WHAT asks for.
STATES = {
    "form": lambda blue, red, yellow: blue >= 0.4 and red >= 0.02 and yellow < 0.001,
    "help": lambda blue, red, yellow: blue >= 0.4 and yellow >= 0.005,
    "saving": lambda blue, red, yellow: blue >= 0.4 and red < 0.01 and yellow < 0.001,
    "graph": lambda blue, red, yellow: blue < 0.1 and yellow >= 0.001,
}


def grab(geometry):
    return subprocess.run(["import", "-window", "root", "-crop", geometry, "+repage", "-depth",
                           "8", "rgb:-"], capture_output=True, check=True).stdout


def shares(raw, width, height):
    blue = red = yellow = total = 0
    for y in range(0, height, 3):
        row = raw[y * width * 3:(y + 1) * width * 3]
        for x in range(0, width * 3, 9):
            r, g, b = row[x], row[x + 1], row[x + 2]
            total += 1
            if bluish(r, g, b):
                blue += 1
            elif reddish(r, g, b):
                red += 1
            elif yellowish(r, g, b):
                yellow += 1
    return blue / total, red / total, yellow / total


def save(raw, width, height, png):
    subprocess.run(["convert", "-size", "%dx%d" % (width, height), "-depth", "8", "rgb:-", png],
                   input=raw, check=True)


def main():
    geometry, what, png = sys.argv[1], sys.argv[2], sys.argv[3]
    limit = time.monotonic() + (float(sys.argv[4]) if len(sys.argv) > 4 else 60)
    width, height = (int(v) for v in geometry.split("+")[0].split("x"))
    shows = STATES[what]
    before = None  # the last shot, when it showed WHAT
    while True:
        raw = grab(geometry)
        if raw == before:
            save(raw, width, height, png)
            return 0
        seen = shares(raw, width, height)
        before = raw if shows(*seen) else None
        if time.monotonic() > limit:
            save(raw, width, height, png)
            print("the screen never showed the %s (blue %.3f red %.3f yellow %.3f)" % (what, *seen))
            return 1
        time.sleep(0.1)


sys.exit(main())
