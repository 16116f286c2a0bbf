#!/usr/bin/env python3
"""Builds src/console/font_8x8_table.inc: the 8 x 8 glyphs of the 256 code page 437 characters.

The glyphs come from FullGreek-VGA8.psf.gz of Debian's console-setup-linux package
(/usr/share/consolefonts/), an 8-pixel VGA console font; the four accented letters that it lacks
(å ì Å ò) come from Uni2-VGA8.psf.gz of the same package. console-setup's copyright file says:
"All console fonts are public domain by nature."

Each code page 437 byte is looked up by its Unicode character (taken from
src/console/cp437_table.inc, so the font and the terminal agree) in the font's Unicode table.
That table is wrong for a few glyphs of the Greek and mathematical block (the glyph images there
sit one or more places away from their labels); those characters take the glyph index named in
GLYPH_OVERRIDES, chosen by looking at the glyph images (run with --preview to see them). Three
characters that no 8-pixel console font of the package has (the peseta sign, infinity and phi)
are drawn in HAND_DRAWN; the reversed not sign is the font's not sign mirrored.

Usage: scripts/make-font-table.py [--font FONT.psf.gz] [--fallback FONT.psf.gz] [--out FILE]
                                  [--preview]
"""

import argparse
import gzip
import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DEFAULT_FONT = "/usr/share/consolefonts/FullGreek-VGA8.psf.gz"
DEFAULT_FALLBACK = "/usr/share/consolefonts/Uni2-VGA8.psf.gz"
CP437_TABLE = os.path.join(ROOT, "src", "console", "cp437_table.inc")
DEFAULT_OUT = os.path.join(ROOT, "src", "console", "font_8x8_table.inc")

# Code page 437 byte -> glyph index in FullGreek-VGA8, where the font's Unicode table misleads.
GLYPH_OVERRIDES = {
    0x10: 268,  # ► black right-pointing pointer
    0x11: 267,  # ◄ black left-pointing pointer
    0xE0: 282,  # α
    0xE2: 283,  # Γ
    0xE3: 284,  # π
    0xE4: 235,  # Σ
    0xE5: 238,  # σ
    0xE7: 286,  # τ
    0xE8: 287,  # Φ
    0xE9: 288,  # Θ
    0xEA: 289,  # Ω
    0xEB: 290,  # δ
    0xEE: 291,  # ε
    0xEF: 292,  # ∩
    0xF0: 227,  # ≡
}

# Glyphs that the font lacks, drawn here: "#" a set pixel, "." a clear one.
HAND_DRAWN = {
    0x9E: [  # ₧ peseta sign
        "###.....",
        "#..#....",
        "#..#.#..",
        "###.###.",
        "#....#..",
        "#....#.#",
        "#.....#.",
        "........",
    ],
    0xEC: [  # ∞ infinity
        "........",
        "........",
        ".##.##..",
        "#..#..#.",
        "#..#..#.",
        ".##.##..",
        "........",
        "........",
    ],
    0xED: [  # φ phi
        "......#.",
        ".....#..",
        ".#####..",
        "##.#.##.",
        "##.#.##.",
        ".#####..",
        ".#......",
        "#.......",
    ],
}

REVERSED_NOT = 0xA9  # ⌐: the not sign ¬ (0xAA) mirrored left to right
NOT_SIGN = 0xAA


def read_psf1(path):
    """Glyph bitmaps and, per glyph, the list of Unicode characters it shows."""
    data = gzip.open(path).read()
    if data[:2] != b"\x36\x04":
        sys.exit(f"{path}: not a PSF1 font")
    mode, height = data[2], data[3]
    if height != 8:
        sys.exit(f"{path}: glyphs are {height} pixels high, not 8")
    count = 512 if mode & 1 else 256
    glyphs = [data[4 + i * 8:4 + (i + 1) * 8] for i in range(count)]
    chars = [[] for _ in range(count)]
    if mode & 6:
        pos, glyph, in_sequence = 4 + count * 8, 0, False
        while glyph < count and pos + 1 < len(data):
            (value,) = struct.unpack_from("<H", data, pos)
            pos += 2
            if value == 0xFFFF:
                glyph, in_sequence = glyph + 1, False
            elif value == 0xFFFE:
                in_sequence = True
            elif not in_sequence:
                chars[glyph].append(value)
    return glyphs, chars


def read_cp437_unicode():
    """The Unicode character of each code page 437 byte, as the program maps them."""
    text = open(CP437_TABLE, encoding="utf-8").read()
    text = "\n".join(line for line in text.splitlines() if not line.lstrip().startswith("//"))
    values = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]+)", text)]
    if len(values) != 256:
        sys.exit(f"{CP437_TABLE}: {len(values)} entries, expected 256")
    return values


def glyph_index(unicode_char, chars):
    """The glyph that names the character first, else any glyph that lists it."""
    for i, listed in enumerate(chars):
        if listed and listed[0] == unicode_char:
            return i
    for i, listed in enumerate(chars):
        if unicode_char in listed:
            return i
    return None


def bits_of(rows):
    return [int(row.replace("#", "1").replace(".", "0"), 2) for row in rows]


def mirrored(glyph):
    return [int(f"{row:08b}"[::-1], 2) for row in glyph]


def build_table(font_path, fallback_path):
    glyphs, chars = read_psf1(font_path)
    fallback_glyphs, fallback_chars = read_psf1(fallback_path)
    unicode_of = read_cp437_unicode()
    table = [None] * 256
    for b in range(256):
        if b in HAND_DRAWN:
            table[b] = bits_of(HAND_DRAWN[b])
        elif b in GLYPH_OVERRIDES:
            table[b] = list(glyphs[GLYPH_OVERRIDES[b]])
        elif b != REVERSED_NOT:
            i = glyph_index(unicode_of[b], chars)
            if i is not None:
                table[b] = list(glyphs[i])
                continue
            i = glyph_index(unicode_of[b], fallback_chars)
            if i is None:
                sys.exit(f"no glyph for byte {b:#04x} (U+{unicode_of[b]:04X}) in either font")
            table[b] = list(fallback_glyphs[i])
    table[REVERSED_NOT] = mirrored(table[NOT_SIGN])
    return table, unicode_of


def write_table(table, unicode_of, font_path, fallback_path, out_path):
    lines = [
        "// Generated by scripts/make-font-table.py; do not edit.",
        f"// 8 x 8 glyphs of code page 437 from {os.path.basename(font_path)} (and four from",
        f"// {os.path.basename(fallback_path)}) of Debian's console-setup-linux package, public",
        "// domain (\"All console fonts are public domain by nature.\"); the three glyphs that the",
        "// fonts lack are drawn by hand in the script.",
        "// One entry a byte, eight rows from the top, the leftmost pixel in the highest bit.",
    ]
    for b, rows in enumerate(table):
        body = ", ".join(f"0x{r:02X}" for r in rows)
        lines.append(f"    {{{body}}},  // 0x{b:02X} U+{unicode_of[b]:04X}")
    with open(out_path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def preview(table, unicode_of):
    for start in range(0, 256, 8):
        block = range(start, start + 8)
        print("  ".join(f"{b:02X} {chr(unicode_of[b])}".ljust(8) for b in block))
        for y in range(8):
            print("  ".join(f"{table[b][y]:08b}".replace("1", "#").replace("0", ".")
                            for b in block))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--font", default=DEFAULT_FONT)
    parser.add_argument("--fallback", default=DEFAULT_FALLBACK)
    parser.add_argument("--out", default=DEFAULT_OUT)
    parser.add_argument("--preview", action="store_true", help="print the glyphs instead")
    args = parser.parse_args()
    table, unicode_of = build_table(args.font, args.fallback)
    if args.preview:
        preview(table, unicode_of)
    else:
        write_table(table, unicode_of, args.font, args.fallback, args.out)


if __name__ == "__main__":
    main()
