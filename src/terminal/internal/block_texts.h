// The page's texts in the block drawing: which characters the page still shows, and the window
// cells they are written on as text.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/graphics_page.h"
#include "terminal/internal/bitmap_blocks.h"

namespace zelvora {

inline constexpr int kGridRows = GraphicsPage::kHeight / 8;
inline constexpr int kGridCols = GraphicsPage::kWidth / 8;

// One character of a text that the page still shows, or none (ch < 0). Small, for the grid is
// made anew for every drawing.
struct GridChar {
  std::int16_t ch = -1;
  std::uint8_t colour = 0;
};
using TextGrid = std::array<std::array<GridChar, kGridCols>, kGridRows>;

// The texts of the page on its 80 × 60 grid, a later text over an earlier one, without the
// characters that a later drawing has covered.
TextGrid LiveTexts(const GraphicsPage& page);

// The window row (from 0) of each page text row 1-60 (index 0 unused) in a window of `rows` rows,
// for the text rows marked in `used`: the row that shows the text's top pixel row (where the tick
// beside a scale text stands), moved down or up just enough that no two used rows share a window
// row. A used row that cannot get a row of its own (fewer than 16 window rows) gets -1.
std::array<int, 61> TextRowsOnWindow(const std::array<bool, 61>& used, int rows);

// Writes the texts over the cells of a window of cols × rows: each grid row on its window row,
// each run of characters whole and in order, centred on where the page has it, in its colour on
// black.
void WriteTexts(const TextGrid& texts, int cols, int rows, std::vector<BlockCell>& cells);

}  // namespace zelvora
