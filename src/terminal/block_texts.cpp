/*
 * Finds the page's texts that are still visible and writes them as characters over the block
 * drawing. LiveTexts puts the texts on the 8 × 8 grid and drops characters whose pixels have since
 * changed. WriteTexts then gives each used grid row a window row of its own through
 * TextRowsOnWindow, and places each unbroken run of characters near its position on the page.
 */
#include "terminal/internal/block_texts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/cp437.h"
#include "console/font_8x8.h"

namespace zelvora {
namespace {

// The eight pixels of a glyph row as bytes: colour where the bit is set, else black.
std::uint64_t GlyphRowPixels(std::uint8_t bits, int colour) {
  // The multiplication copies the colour into all eight bytes: 7 becomes 0x0707070707070707.
  return kGlyphRowMasks[bits] & (0x0101010101010101u * static_cast<std::uint8_t>(colour & 15));
}

// Whether the 8 × 8 cell at grid (r, c), from 0, still shows glyph ch in colour on black: eight
// pixels a word.
bool CellShows(const GraphicsPage& page, int r, int c, int ch, int colour) {
  // The first pixel in memory must be the lowest byte of the word, as the comparison with the row
  // masks depends on byte order.
  static_assert(std::endian::native == std::endian::little);
  const Glyph8x8& glyph = GlyphOf(static_cast<unsigned char>(ch));
  const std::uint8_t* pixels = page.Pixels().data();
  for (int gy = 0; gy < 8; ++gy) {
    std::uint64_t row;
    std::memcpy(&row, pixels + static_cast<std::size_t>(8 * r + gy) * GraphicsPage::kWidth + 8 * c,
                sizeof row);
    if ((row & 0x0F0F0F0F0F0F0F0Fu) != GlyphRowPixels(glyph[static_cast<std::size_t>(gy)], colour))
      return false;
  }
  return true;
}

}  // namespace

// Later texts replace earlier ones in the same grid cell before the pixels are compared, so only
// the last one written there can survive.
TextGrid LiveTexts(const GraphicsPage& page) {
  TextGrid grid;
  for (const PageText& t : page.Texts()) {
    if (t.row < 1 || t.row > kGridRows) continue;
    for (std::size_t k = 0; k < t.cp437.size(); ++k) {
      const long long c = t.col + static_cast<long long>(k);
      // A text may start left of the grid; its later characters can still fall inside.
      if (c < 1) continue;
      if (c > kGridCols) break;
      grid[static_cast<std::size_t>(t.row - 1)][static_cast<std::size_t>(c - 1)] = {
          static_cast<unsigned char>(t.cp437[k]), static_cast<std::uint8_t>(t.colour & 15)};
    }
  }
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridCols; ++c) {
      GridChar& g = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (g.ch >= 0 && !CellShows(page, r, c, g.ch, g.colour)) g.ch = -1;
    }
  }
  return grid;
}

std::array<int, 61> TextRowsOnWindow(const std::array<bool, 61>& used, int rows) {
  std::array<int, 61> out;
  out.fill(-1);
  int previous = -1;
  for (int t = 1; t <= kGridRows; ++t) {
    if (!used[static_cast<std::size_t>(t)]) continue;
    // The row whose pixel span (as the cells divide the page) holds the text's top pixel row.
    const long long top = 8 * (t - 1);
    const int r = static_cast<int>(((top + 1) * rows - 1) / GraphicsPage::kHeight);
    // Texts that share a window row are moved down: with 30 rows, grid rows 1, 2 and 3 map to 0, 0
    // and 1 but get 0, 1 and 2.
    previous = std::max(r, previous + 1);
    out[static_cast<std::size_t>(t)] = previous;
  }
  // The first pass may run past the bottom, so this one pushes rows back up. When there are too
  // few, the topmost texts are lost: three texts in 2 rows end as -1, 0 and 1.
  int next = rows;
  for (int t = kGridRows; t >= 1; --t) {
    if (!used[static_cast<std::size_t>(t)]) continue;
    int& r = out[static_cast<std::size_t>(t)];
    r = std::min(r, next - 1);
    next = r;
    if (r < 0) r = -1;
  }
  return out;
}

void WriteTexts(const TextGrid& texts, int cols, int rows, std::vector<BlockCell>& cells) {
  std::array<bool, 61> used{};
  for (int r = 0; r < kGridRows; ++r)
    for (const GridChar& g : texts[static_cast<std::size_t>(r)])
      used[static_cast<std::size_t>(r + 1)] = used[static_cast<std::size_t>(r + 1)] || g.ch >= 0;
  const std::array<int, 61> windowRow = TextRowsOnWindow(used, rows);
  for (int r = 0; r < kGridRows; ++r) {
    const int wr = windowRow[static_cast<std::size_t>(r + 1)];
    if (!used[static_cast<std::size_t>(r + 1)] || wr < 0) continue;
    const auto& line = texts[static_cast<std::size_t>(r)];
    int freeFrom = 0;
    for (int c = 0; c < kGridCols;) {
      if (line[static_cast<std::size_t>(c)].ch < 0) {
        ++c;
        continue;
      }
      int end = c;
      while (end < kGridCols && line[static_cast<std::size_t>(end)].ch >= 0) ++end;
      const int n = end - c;
      // The run's centre in window columns: 4 characters from column 10 have it at 6 when cols is
      // 40, so they start at 4.
      const double centre = (8.0 * c + 4.0 * n) * cols / GraphicsPage::kWidth;
      int start = static_cast<int>(std::lround(centre - n / 2.0));
      // Staying clear of the previous run matters more than ending inside the window, so a run
      // that does not fit is cut off at the right by the loop below.
      start = std::max(std::min(start, cols - n), freeFrom);
      for (int k = 0; k < n && start + k < cols; ++k) {
        const GridChar& g = line[static_cast<std::size_t>(c + k)];
        cells[static_cast<std::size_t>(wr) * cols + start + k] = {
            Cp437ToUnicode(static_cast<unsigned char>(g.ch)), g.colour, 0};
      }
      freeFrom = start + n;
      c = end;
    }
  }
}

}  // namespace zelvora
