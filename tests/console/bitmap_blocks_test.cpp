#include "console/bitmap_blocks.h"

#include <gtest/gtest.h>

#include "console/test_pages.h"

namespace zelvora {
namespace {

// The PC colour a quadrant of a rendered cell shows.
int QuadrantColour(const BlockCell& cell, int quadrant) {
  for (int mask = 0; mask < 16; ++mask) {
    if (QuadrantGlyph(mask) == cell.glyph) return (mask >> quadrant & 1) ? cell.fg : cell.bg;
  }
  return -1;  // a shade
}

TEST(BlockDrawing, CoversTheWholeWindowWhateverItsSize) {
  const GraphicsPage page = test::PatternPage();
  const struct { int cols, rows; } sizes[] = {{80, 43}, {80, 33}, {200, 60}, {1, 1}, {400, 300}};
  for (const auto& size : sizes) {
    const std::vector<BlockCell> cells = RenderBlocks(page, size.cols, size.rows);
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(size.cols) * size.rows);
  }
  // A white frame of one pixel on black reaches every edge of the window: every cell of the top
  // row shows white in its top quadrants, every cell of the left column in its left quadrants.
  GraphicsPage framed;
  for (int x = 0; x < 640; ++x) {
    framed.SetPixel(x, 0, 15);
    framed.SetPixel(x, 479, 15);
  }
  for (int y = 0; y < 480; ++y) {
    framed.SetPixel(0, y, 15);
    framed.SetPixel(639, y, 15);
  }
  const int cols = 80, rows = 43;
  const std::vector<BlockCell> cells = RenderBlocks(framed, cols, rows);
  for (int c = 0; c < cols; ++c) {
    EXPECT_EQ(QuadrantColour(cells[static_cast<std::size_t>(c)], 0), 15) << c;
    EXPECT_EQ(QuadrantColour(cells[static_cast<std::size_t>(c)], 1), 15) << c;
    const BlockCell& bottom = cells[static_cast<std::size_t>((rows - 1) * cols + c)];
    EXPECT_EQ(QuadrantColour(bottom, 2), 15) << c;
    EXPECT_EQ(QuadrantColour(bottom, 3), 15) << c;
  }
  for (int r = 0; r < rows; ++r) {
    EXPECT_EQ(QuadrantColour(cells[static_cast<std::size_t>(r * cols)], 0), 15) << r;
    EXPECT_EQ(QuadrantColour(cells[static_cast<std::size_t>(r * cols + cols - 1)], 3), 15) << r;
  }
}

TEST(BlockDrawing, SolidAreasKeepTheirColour) {
  for (int colour = 0; colour < 16; ++colour) {
    GraphicsPage page;
    page.Clear(colour);
    for (const BlockCell& cell : RenderBlocks(page, 80, 43)) {
      for (int q = 0; q < 4; ++q) ASSERT_EQ(QuadrantColour(cell, q), colour);
    }
  }
}

TEST(BlockDrawing, ThinLinesSurviveTheScalingDown) {
  GraphicsPage page;
  for (int y = 0; y < 480; ++y) page.SetPixel(321, y, 15);  // one pixel wide, vertical
  for (int x = 0; x < 640; ++x) page.SetPixel(x, 200, 14);  // one pixel high, horizontal
  const int cols = 80, rows = 40;  // 8 × 12 pixels a cell, 4 × 6 a quadrant
  const std::vector<BlockCell> cells = RenderBlocks(page, cols, rows);
  for (int r = 0; r < rows; ++r) {
    const BlockCell& cell = cells[static_cast<std::size_t>(r * cols + 40)];
    if (r == 16) continue;  // the crossing
    EXPECT_EQ(QuadrantColour(cell, 0), 15) << r;
    EXPECT_EQ(QuadrantColour(cell, 2), 15) << r;
    EXPECT_EQ(QuadrantColour(cell, 1), 0) << r;
  }
  for (int c = 0; c < cols; ++c) {
    if (c == 40) continue;
    const BlockCell& cell = cells[static_cast<std::size_t>(16 * cols + c)];
    EXPECT_EQ(QuadrantColour(cell, 2), 14) << c;  // row 200 is in the lower half of row 16
    EXPECT_EQ(QuadrantColour(cell, 0), 0) << c;
  }
}

TEST(BlockDrawing, AHatchingShowsAsALightShadeOfItsColour) {
  GraphicsPage page;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; x += 4) page.SetPixel(x, y, 10);  // light green, every 4th column
  for (const BlockCell& cell : RenderBlocks(page, 80, 43)) {
    ASSERT_EQ(cell.glyph, U'\u2591');
    ASSERT_EQ(cell.fg, 10);
    ASSERT_EQ(cell.bg, 0);
  }
}

TEST(BlockDrawing, TwoColoursACellWithTheDarkOneBehind) {
  GraphicsPage page;
  // Cell (0, 0) of an 80 × 60 grid covers 8 × 8 pixels: top left quadrant yellow, the rest blue.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) page.SetPixel(x, y, x < 4 && y < 4 ? 14 : 1);
  const BlockCell cell = RenderBlocks(page, 80, 60)[0];
  EXPECT_EQ(cell.glyph, U'\u2598');
  EXPECT_EQ(cell.fg, 14);
  EXPECT_EQ(cell.bg, 1);
}

TEST(BlockDrawing, QuadrantGlyphsByMask) {
  const std::u32string glyphs = U" ▘▝▀▖▌▞▛▗▚▐▜▄▙▟█";
  for (int mask = 0; mask < 16; ++mask)
    EXPECT_EQ(QuadrantGlyph(mask), glyphs[static_cast<std::size_t>(mask)]);
}

}  // namespace
}  // namespace zelvora
