#!/usr/bin/env python3
"""screen-wait.py GEOMETRY WHAT SHOT.png [SECONDS] : takes shots of the part GEOMETRY (WxH+X+Y) of
the X screen until it shows WHAT and has not changed for half a second, and keeps the last one
as SHOT.png. WHAT, judged by the share of the colours the program paints with:
  form    the blue form with its red key bar, and no yellow help text
  help    the blue help screen with its yellow text
  saving  the blue form without its red key bar (the save dialog stands in its place)
  graph   the graph: hardly any blue, and the yellow scale texts
After SECONDS (default 60) it gives up: the last shot is kept, the shares are printed, exit 1."""
import array
import collections
import ctypes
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


class Screen:
    """The X screen, read straight through Xlib: far cheaper than a shot by another program."""

    class Image(ctypes.Structure):
        _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                    ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                    ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                    ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                    ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                    ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                    ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                    ("blue_mask", ctypes.c_ulong)]

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(Screen.Image)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XDestroyImage.argtypes = [ctypes.POINTER(Screen.Image)]
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            sys.exit("screen-wait.py: no X display")
        self.root = self.x.XDefaultRootWindow(self.display)

    def grab(self, width, height, left, top):
        """The pixels of the part, 4 bytes each (blue, green, red, unused), row by row."""
        all_planes, z_pixmap = 0xFFFFFFFF, 2
        image = self.x.XGetImage(self.display, self.root, left, top, width, height, all_planes,
                                 z_pixmap)
        if not image:
            sys.exit("screen-wait.py: no image of the screen")
        i = image.contents
        if (i.bits_per_pixel != 32 or i.byte_order != 0 or
                (i.red_mask, i.green_mask, i.blue_mask) != (0xff0000, 0xff00, 0xff)):
            sys.exit("screen-wait.py: the X screen is not 4 bytes a pixel, blue first")
        rows = ctypes.string_at(i.data, i.bytes_per_line * height)
        line = i.bytes_per_line
        self.x.XDestroyImage(image)
        if line == width * 4:
            return rows
        return b"".join(rows[y * line:y * line + width * 4] for y in range(height))


def shares(raw, width, height):
    pixels = array.array("I", raw)
    counts = collections.Counter()
    for y in range(0, height, 3):
        counts.update(pixels[y * width:(y + 1) * width:3])
    blue = red = yellow = 0
    for pixel, n in counts.items():
        r, g, b = (pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255
        if bluish(r, g, b):
            blue += n
        elif reddish(r, g, b):
            red += n
        elif yellowish(r, g, b):
            yellow += n
    total = sum(counts.values())
    return blue / total, red / total, yellow / total


# How long the screen must stay the same before it counts as drawn.
QUIET_SECONDS = 0.5


def save(raw, width, height, png):
    subprocess.run(["convert", "-size", "%dx%d" % (width, height), "-depth", "8", "bgra:-",
                    "-alpha", "off", png], input=raw, check=True)


def main():
    geometry, what, png = sys.argv[1], sys.argv[2], sys.argv[3]
    limit = time.monotonic() + (float(sys.argv[4]) if len(sys.argv) > 4 else 60)
    size, left, top = geometry.split("+")
    width, height = (int(v) for v in size.split("x"))
    shows = STATES[what]
    screen = Screen()
    before = None  # the last shot, when it showed WHAT
    since = 0.0  # when the screen last changed
    while True:
        raw = screen.grab(width, height, int(left), int(top))
        now = time.monotonic()
        if raw == before:
            # Unchanged for a while, not only between two shots: a terminal that stalls in the
            # middle of a picture beside other busy programs has not finished it yet.
            if now - since >= QUIET_SECONDS:
                save(raw, width, height, png)
                return 0
            time.sleep(0.1)
            continue
        since = now
        seen = shares(raw, width, height)
        before = raw if shows(*seen) else None
        if now > limit:
            save(raw, width, height, png)
            print("the screen never showed the %s (blue %.3f red %.3f yellow %.3f)" % (what, *seen))
            return 1
        time.sleep(0.1)


sys.exit(main())
