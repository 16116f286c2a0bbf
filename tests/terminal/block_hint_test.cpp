// The hint for fonts without block characters on the block drawing: at the right end of the top
// row, else of the bottom row, only over blank black cells.
#include "terminal/internal/block_hint.h"

#include <gtest/gtest.h>

#include <string>

namespace zelvora {
namespace {

constexpr int kCols = 80, kRows = 24;
const int kLength = static_cast<int>(kBlockFontHint.size());

std::u32string RowGlyphs(const std::vector<BlockCell>& cells, int r) {
  std::u32string row;
  for (int c = 0; c < kCols; ++c) row += cells[static_cast<std::size_t>(r * kCols + c)].glyph;
  return row;
}

TEST(BlockFontHint, TakesBlankCellsAtTheTopOrTheBottomOnly) {
  const BlockCell blank{};
  const BlockCell line{U'▄', 15, 0};
  const BlockCell blueBlank{U' ', 0, 1};
  const struct Case {
    const char* name;
    BlockCell topEnd, bottomEnd;  // the cells at the right end of the top and bottom rows
    int row;                      // where the hint goes, -1 nowhere
  } cases[] = {
      {"top row free", blank, blank, 0},
      {"a line at the top", line, blank, kRows - 1},
      {"a coloured blank at the top", blueBlank, blank, kRows - 1},
      {"neither free", line, line, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BlockCell> cells(static_cast<std::size_t>(kCols * kRows));
    cells[kCols - kLength] = c.topEnd;
    cells[static_cast<std::size_t>(kRows * kCols - kLength)] = c.bottomEnd;
    const std::vector<BlockCell> before = cells;
    AddBlockFontHint(cells, kCols, kRows);
    for (int r = 0; r < kRows; ++r) {
      if (r == c.row) {
        EXPECT_EQ(RowGlyphs(cells, r).substr(kCols - kLength), kBlockFontHint);
        EXPECT_EQ(cells[static_cast<std::size_t>(r * kCols + kCols - 1)].fg, 7);
        EXPECT_EQ(RowGlyphs(cells, r).substr(0, kCols - kLength),
                  RowGlyphs(before, r).substr(0, kCols - kLength));
      } else {
        EXPECT_EQ(RowGlyphs(cells, r), RowGlyphs(before, r)) << r;
      }
    }
  }
  // A window narrower than the hint keeps its cells.
  std::vector<BlockCell> narrow(static_cast<std::size_t>(10 * 3));
  AddBlockFontHint(narrow, 10, 3);
  EXPECT_EQ(narrow, std::vector<BlockCell>(30));
}

}  // namespace
}  // namespace zelvora
