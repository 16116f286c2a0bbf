// The graphics page drawn with Unicode block characters, for terminals without bitmaps. Each cell
// shows 2 × 2 quadrant pixels in two of the 16 colours (or, on consoles whose fonts lack the
// quadrants, one colour as a full block); a cell that holds only a thin pattern of one colour all
// over (a hatching) shows as a shade character. Thin lines survive the scaling down: a
// quadrant takes the most frequent colour other than black of its pixels, and a line's colour
// wins over a fill's. The page's texts are written as characters, whole and in order.
#pragma once

#include <string_view>
#include <vector>

#include "console/graphics_page.h"

namespace zelvora {

struct BlockCell {
  char32_t glyph = U' ';
  int fg = 0;  // PC colours
  int bg = 0;
  friend bool operator==(const BlockCell&, const BlockCell&) = default;
};

// Which block characters the terminal's font can be relied on to have: the quadrants U+2596-U+259F
// with the half blocks, or only what every Linux console font has (█ ░ ▒).
enum class BlockGlyphs { kQuadrants, kFullBlocks };

// The glyph set for a terminal by its TERM name: the Linux and BSD consoles, PuTTY, VT and ANSI
// terminals get the full blocks, every other terminal the quadrants.
BlockGlyphs BlockGlyphsFor(std::string_view term);

// The page stretched over cols × rows cells (each at least 1), row by row from the top left.
std::vector<BlockCell> RenderBlocks(const GraphicsPage& page, int cols, int rows,
                                    BlockGlyphs glyphs = BlockGlyphs::kQuadrants);

// The quadrant character for a mask of lit quadrants: bit 0 top left, bit 1 top right, bit 2
// bottom left, bit 3 bottom right (0: blank, 15: full block).
char32_t QuadrantGlyph(int mask);

}  // namespace zelvora
