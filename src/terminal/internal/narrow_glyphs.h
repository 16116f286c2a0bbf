// What a terminal whose character set lacks a character (a Latin-1 xterm or PuTTY lacks the box
// lines, the block elements and the Greek letters of code page 437) shows instead: a letter of its
// line-drawing set (the alternate character set that ncurses names ACS: 'q' draws ─, 'x' │, 'l' ┌)
// where there is one, else a close ASCII form.
#pragma once

namespace zelvora {

struct NarrowGlyph {
  char ascii;        // a close ASCII form, '?' when there is none
  char lineDrawing;  // the letter of the line-drawing set, 0 when it has none
};

// Box lines of every weight (single, heavy, double, rounded) give their single-line form.
NarrowGlyph NarrowForm(char32_t c);

}  // namespace zelvora
