// The page's pixels as the block drawing sees them, one band of page rows at a time: the colour
// in the low four bits, what set it above, and black under the texts that are written as text.
#pragma once

#include <array>
#include <cstdint>

#include "console/block_texts.h"
#include "console/graphics_page.h"

namespace zelvora {

inline constexpr std::uint8_t kFillBit = 0x10;
inline constexpr std::uint8_t kPatternBit = 0x20;

// The 8 × 8 cells of the page grid that hold a character still on the page, a bit a column.
struct TextCells {
  std::array<std::array<std::uint64_t, 2>, kGridRows> rows{};
  bool Has(int r, int c) const {
    return rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c >> 6)] >> (c & 63) & 1;
  }
};
TextCells CellsOfTexts(const TextGrid& texts);

// The value of the pixel (x, y) on the page.
std::uint8_t VisiblePixel(const GraphicsPage& page, const TextCells& texts, int x, int y);

// The values of the page rows [y0, y1) into out, GraphicsPage::kWidth bytes a row.
void VisibleRows(const GraphicsPage& page, const TextCells& texts, int y0, int y1,
                 std::uint8_t* out);

}  // namespace zelvora
