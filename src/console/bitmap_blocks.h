// The graphics page drawn with Unicode block characters, for terminals without bitmaps: each
// cell shows 2 × 2 quadrant pixels in two of the 16 colours; a cell that holds only a thin
// pattern of one colour all over (a hatching) shows as a shade character. Thin lines survive the
// scaling down: a quadrant takes the most frequent colour other than black of its pixels.
#pragma once

#include <vector>

#include "console/graphics_page.h"

namespace zelvora {

struct BlockCell {
  char32_t glyph = U' ';
  int fg = 0;  // PC colours
  int bg = 0;
  friend bool operator==(const BlockCell&, const BlockCell&) = default;
};

// The page stretched over cols × rows cells (each at least 1), row by row from the top left.
std::vector<BlockCell> RenderBlocks(const GraphicsPage& page, int cols, int rows);

// The quadrant character for a mask of lit quadrants: bit 0 top left, bit 1 top right, bit 2
// bottom left, bit 3 bottom right (0: blank, 15: full block).
char32_t QuadrantGlyph(int mask);

}  // namespace zelvora
