// Test helpers that read a graphics page back: the text in its 8 × 8 cells, recognised by
// comparing each cell with the glyphs of the font, and counts of pixels by colour.
#pragma once

#include <string>

#include "console/font_8x8.h"
#include "console/graphics_page.h"

namespace zelvora::testing {

// Whether the cell at text row, column shows byte b in colour fg on black.
inline bool CellShows(const GraphicsPage& page, int row, int col, unsigned char b, int fg) {
  const Glyph8x8& glyph = GlyphOf(b);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool on = (glyph[y] >> (7 - x)) & 1;
      if (page.Pixel(8 * (col - 1) + x, 8 * (row - 1) + y) != (on ? fg : 0)) return false;
    }
  }
  return true;
}

// The code page 437 text that columns col1 to col2 of a text row show in colour fg: each cell
// becomes the first byte (blank first) whose glyph matches it, or "?" when none does.
inline std::string ReadCells(const GraphicsPage& page, int row, int col1, int col2, int fg) {
  std::string text;
  for (int col = col1; col <= col2; ++col) {
    char found = '?';
    if (CellShows(page, row, col, ' ', fg)) {
      found = ' ';
    } else {
      for (int b = 1; b < 256; ++b) {
        if (CellShows(page, row, col, static_cast<unsigned char>(b), fg)) {
          found = static_cast<char>(b);
          break;
        }
      }
    }
    text += found;
  }
  return text;
}

// How many pixels of the rectangle x1..x2, y1..y2 have the colour.
inline int CountColour(const GraphicsPage& page, int colour, int x1 = 0, int y1 = 0,
                       int x2 = GraphicsPage::kWidth - 1, int y2 = GraphicsPage::kHeight - 1) {
  int n = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) n += page.Pixel(x, y) == colour ? 1 : 0;
  }
  return n;
}

}  // namespace zelvora::testing
