#include "terminal/internal/bitmap_blocks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/cp437.h"
#include "console/test_pages.h"
#include "terminal/block_pages.h"
#include "terminal/internal/block_texts.h"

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
  const GraphicsPage page = testing::PatternPage();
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

constexpr char32_t kTopLeftQuadrant = U'\u2598', kBottomRightQuadrant = U'\u2597';

// Whether the cells between rows r0..r1 and columns c0..c1 show the diagonal hatching of the
// quadrants: one quadrant a cell in the colour, top left and bottom right by turns across and
// down, so that the lit quadrants join into diagonal lines.
void ExpectDiagonalHatching(const std::vector<BlockCell>& cells, int cols, int r0, int r1, int c0,
                            int c1, int colour) {
  auto at = [&](int r, int c) { return cells[static_cast<std::size_t>(r * cols + c)]; };
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      const BlockCell cell = at(r, c);
      ASSERT_TRUE(cell.glyph == kTopLeftQuadrant || cell.glyph == kBottomRightQuadrant)
          << r << "," << c << " " << static_cast<int>(cell.glyph);
      ASSERT_EQ(cell.fg, colour) << r << "," << c;
      ASSERT_EQ(cell.bg, 0) << r << "," << c;
      if (c < c1) {
        ASSERT_NE(at(r, c + 1).glyph, cell.glyph) << r << "," << c;
      }
      if (r < r1) {
        ASSERT_NE(at(r + 1, c).glyph, cell.glyph) << r << "," << c;
      }
    }
  }
}

// Terminals on VTE and alacritty draw the shades as flat blends; in quadrants a hatching is a
// pattern of quadrants: a light one diagonal lines, a dense one the checkerboard. The full blocks
// of the Linux console keep the shades, which its fonts draw as patterns.
TEST(BlockDrawing, AHatchingShowsAsAPatternOfQuadrantsOrAShade) {
  GraphicsPage light;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; x += 4) light.SetPixel(x, y, 10);  // light green, every 4th column
  ExpectDiagonalHatching(RenderBlocks(light, 80, 43), 80, 0, 42, 0, 79, 10);
  for (const BlockCell& cell : RenderBlocks(light, 80, 43, BlockGlyphs::kFullBlocks)) {
    ASSERT_EQ(cell.glyph, U'\u2591');
    ASSERT_EQ(cell.fg, 10);
    ASSERT_EQ(cell.bg, 0);
  }
  GraphicsPage dense;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; x += 2) dense.SetPixel(x, y, 12);  // light red, every 2nd column
  for (const BlockCell& cell : RenderBlocks(dense, 80, 43))
    ASSERT_EQ(cell, (BlockCell{U'\u259A', 12, 0}));
  for (const BlockCell& cell : RenderBlocks(dense, 80, 43, BlockGlyphs::kFullBlocks))
    ASSERT_EQ(cell, (BlockCell{U'\u2592', 12, 0}));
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

// The characters of the cells from (row, col) on, n of them, as UTF-32.
std::u32string CellText(const std::vector<BlockCell>& cells, int cols, int row, int col, int n) {
  std::u32string out;
  for (int c = col; c < col + n; ++c) out += cells[static_cast<std::size_t>(row * cols + c)].glyph;
  return out;
}

bool IsBlock(char32_t c) {
  return c >= U'\u2580' && c <= U'\u259F';
}

// Whether a cell shows anything but black.
bool ShowsColour(const BlockCell& cell) {
  return (cell.fg != 0 && cell.glyph != U' ') || (cell.bg != 0 && cell.glyph != U'\u2588');
}

TEST(BlockDrawing, TextRowsGetWindowRowsOfTheirOwnBesideTheirTicks) {
  std::array<bool, 61> used{};
  std::vector<int> textRows = {1, 57, 60};
  for (int k = 0; k < 13; ++k) textRows.push_back(3 + 4 * k);
  for (int t : textRows) used[static_cast<std::size_t>(t)] = true;
  for (int rows : {30, 33, 43, 50, 60, 100, 16, 20}) {
    SCOPED_TRACE(rows);
    const std::array<int, 61> on = TextRowsOnWindow(used, rows);
    int previous = -1;
    for (int t = 1; t <= 60; ++t) {
      if (!used[static_cast<std::size_t>(t)]) {
        EXPECT_EQ(on[static_cast<std::size_t>(t)], -1) << t;
        continue;
      }
      const int r = on[static_cast<std::size_t>(t)];
      EXPECT_GT(r, previous) << t;  // in order, none sharing a row
      EXPECT_LT(r, rows) << t;
      previous = r;
      // From 30 rows on, the row whose pixel span (row × 480 / rows on) holds the text's top
      // pixel row, where a y scale tick stands.
      if (rows >= 30) {
        EXPECT_LE(r * 480 / rows, 8 * (t - 1)) << t;
        EXPECT_GT((r + 1) * 480 / rows, 8 * (t - 1)) << t;
      }
    }
  }
  // The 43-row window: title, the y scale from row 2, the x scale and the caption.
  const std::array<int, 61> on = TextRowsOnWindow(used, 43);
  EXPECT_EQ(on[1], 0);
  EXPECT_EQ(on[3], 1);
  EXPECT_EQ(on[51], 35);
  EXPECT_EQ(on[57], 40);
  EXPECT_EQ(on[60], 42);
  // Too few rows for all: the ones that fit keep distinct rows, the others get none.
  const std::array<int, 61> tiny = TextRowsOnWindow(used, 10);
  int shown = 0;
  for (int t : textRows) shown += tiny[static_cast<std::size_t>(t)] >= 0 ? 1 : 0;
  EXPECT_EQ(shown, 10);
}

TEST(BlockDrawing, TextsStandAsCharactersInTheirColoursWithNoBlocksOverThem) {
  GraphicsPage page;
  page.Line(112, 16, 112, 432, 15);
  page.Line(108, 16, 116, 16, 15);
  page.Text(3, 5, "26485.18", 14);
  page.Text(57, 19, "2.79", 14);
  page.Text(1, 1, "  Titel ", 12);
  const int cols = 80, rows = 43;
  for (BlockGlyphs glyphs : {BlockGlyphs::kQuadrants, BlockGlyphs::kFullBlocks}) {
    const std::vector<BlockCell> cells = RenderBlocks(page, cols, rows, glyphs);
    EXPECT_EQ(CellText(cells, cols, 1, 4, 8), U"26485.18");
    for (int c = 4; c < 12; ++c) {
      EXPECT_EQ(cells[static_cast<std::size_t>(cols + c)].fg, 14);
      EXPECT_EQ(cells[static_cast<std::size_t>(cols + c)].bg, 0);
    }
    EXPECT_EQ(CellText(cells, cols, 40, 18, 4), U"2.79");
    EXPECT_EQ(CellText(cells, cols, 0, 0, 8), U"  Titel ");
    EXPECT_EQ(cells[2].fg, 12);
    // The text's pixels reach into the next window row: it stays black there.
    for (int c = 4; c < 12; ++c)
      EXPECT_FALSE(ShowsColour(cells[static_cast<std::size_t>(2 * cols + c)])) << c;
    // The tick beside the text and the axis are drawn.
    EXPECT_TRUE(IsBlock(cells[static_cast<std::size_t>(cols + 13)].glyph));
    EXPECT_TRUE(IsBlock(cells[static_cast<std::size_t>(20 * cols + 14)].glyph));
  }
  // A wider window: each text whole and in order, about where the page has it.
  const std::vector<BlockCell> wide = RenderBlocks(page, 200, 60);
  const int row = 2;  // page row 3 starts at pixel row 16, in window row 16 × 60 / 480
  int start = -1;
  for (int c = 0; c < 200; ++c)
    if (wide[static_cast<std::size_t>(row * 200 + c)].glyph == U'2') {
      start = c;
      break;
    }
  ASSERT_GE(start, 0);
  EXPECT_EQ(CellText(wide, 200, row, start, 8), U"26485.18");
  EXPECT_NEAR(start + 4, (32 + 32) * 200 / 640, 1);  // centred on the page's text
}

TEST(BlockDrawing, ATextCoveredByALaterDrawingIsNoLongerText) {
  GraphicsPage page;
  page.Text(10, 10, "888", 14);
  page.Line(0, 8 * 9 + 3, 639, 8 * 9 + 3, 15);  // through the middle of the text row
  const std::vector<BlockCell> cells = RenderBlocks(page, 80, 60);
  for (int c = 9; c < 12; ++c) EXPECT_NE(cells[static_cast<std::size_t>(9 * 80 + c)].glyph, U'8');
  page.Clear();
  EXPECT_TRUE(page.Texts().empty());
}

// A box with a white outline filled with a hatching; a white line across the filled area.
GraphicsPage HatchedUnderALine(int lineY) {
  GraphicsPage page;
  page.Rect(100, 100, 500, 300, 15);
  FillTile green{};
  for (auto& row : green) row[0] = row[4] = 10;
  page.FloodFill(200, 250, green, 15);
  page.Line(100, lineY, 500, lineY, 15);
  return page;
}

TEST(BlockDrawing, ALineWinsOverTheHatchingInItsCell) {
  // The line's pixel row lies in the lower, then in the upper half of the cells' rows.
  for (int lineY : {140, 148, 203}) {
    const GraphicsPage page = HatchedUnderALine(lineY);
    for (BlockGlyphs glyphs : {BlockGlyphs::kQuadrants, BlockGlyphs::kFullBlocks}) {
      const std::vector<BlockCell> cells = RenderBlocks(page, 80, 60, glyphs);
      const int row = lineY / 8;
      for (int c = 14; c < 62; ++c) {
        const BlockCell& cell = cells[static_cast<std::size_t>(row * 80 + c)];
        EXPECT_EQ(cell.fg, 15) << lineY << " col " << c;
        EXPECT_EQ(cell.bg, 0) << lineY << " col " << c;
        EXPECT_TRUE(IsBlock(cell.glyph)) << lineY << " col " << c;
      }
      // Away from lines the hatching shows in its colour: a quadrant, or a shade.
      const BlockCell& inside = cells[static_cast<std::size_t>(row * 80 + 40 + 80 * 4)];
      if (glyphs == BlockGlyphs::kQuadrants) {
        EXPECT_TRUE(inside.glyph == kTopLeftQuadrant || inside.glyph == kBottomRightQuadrant);
      } else {
        EXPECT_EQ(inside.glyph, U'\u2591');
      }
      EXPECT_EQ(inside.fg, 10);
    }
  }
}

TEST(BlockDrawing, AFilledHatchingIsAnEvenPatternInNarrowCellsToo) {
  GraphicsPage page;
  page.Rect(0, 0, 639, 479, 15);
  FillTile green{};
  for (auto& row : green) row[0] = row[4] = 10;
  page.FloodFill(320, 240, green, 15);
  // 120 columns give cells of 5 1/3 pixels: one or two hatching columns a cell.
  for (const auto& size : std::vector<std::pair<int, int>>{{80, 43}, {120, 33}, {200, 60}}) {
    const auto [cols, rows] = size;
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    ExpectDiagonalHatching(RenderBlocks(page, cols, rows), cols, 1, rows - 2, 1, cols - 2, 10);
    const std::vector<BlockCell> cells = RenderBlocks(page, cols, rows, BlockGlyphs::kFullBlocks);
    for (int r = 1; r + 1 < rows; ++r) {
      for (int c = 1; c + 1 < cols; ++c) {
        const BlockCell& cell = cells[static_cast<std::size_t>(r * cols + c)];
        ASSERT_EQ(cell.glyph, U'\u2591') << r << "," << c;
        ASSERT_EQ(cell.fg, 10);
      }
    }
  }
}

TEST(BlockDrawing, DottedLinesStayDotted) {
  GraphicsPage page;
  page.Line(0, 100, 639, 100, 15, 0xAAAA);
  page.Line(300, 0, 300, 479, 15, 0xAAAA);
  const int cols = 80, rows = 40;
  // Quadrants: along the line every other quadrant is lit, so no cell shows two side by side.
  const std::vector<BlockCell> q = RenderBlocks(page, cols, rows);
  const int lineRow = 100 * rows / 480, lineCol = 300 * cols / 640;
  int lit = 0;
  for (int c = 0; c < cols; ++c) {
    if (c == lineCol) continue;
    const char32_t g = q[static_cast<std::size_t>(lineRow * cols + c)].glyph;
    EXPECT_TRUE(g == U'\u2598' || g == U'\u259D' || g == U'\u2596' || g == U'\u2597') << c;
    lit += g != U' ' ? 1 : 0;
  }
  EXPECT_GT(lit, 70);
  for (int r = 0; r < rows; ++r) {
    if (r == lineRow) continue;
    const char32_t g = q[static_cast<std::size_t>(r * cols + lineCol)].glyph;
    EXPECT_TRUE(g == U'\u2598' || g == U'\u259D' || g == U'\u2596' || g == U'\u2597') << r;
  }
  // Full blocks: every other cell along the line is lit, across and down.
  const std::vector<BlockCell> h = RenderBlocks(page, cols, rows, BlockGlyphs::kFullBlocks);
  for (int c = 1; c + 1 < cols; ++c) {
    if (std::abs(c - lineCol) <= 1) continue;
    const bool here = ShowsColour(h[static_cast<std::size_t>(lineRow * cols + c)]);
    const bool next = ShowsColour(h[static_cast<std::size_t>(lineRow * cols + c + 1)]);
    EXPECT_NE(here, next) << c;
  }
  for (int r = 1; r + 1 < rows; ++r) {
    if (std::abs(r - lineRow) <= 1) continue;
    const bool here = ShowsColour(h[static_cast<std::size_t>(r * cols + lineCol)]);
    const bool next = ShowsColour(h[static_cast<std::size_t>((r + 1) * cols + lineCol)]);
    EXPECT_NE(here, next) << r;
  }
  // A solid line in the same place is solid.
  GraphicsPage solid;
  solid.Line(0, 100, 639, 100, 15);
  const std::vector<BlockCell> line = RenderBlocks(solid, cols, rows, BlockGlyphs::kFullBlocks);
  for (int c = 0; c < cols; ++c)
    EXPECT_TRUE(ShowsColour(line[static_cast<std::size_t>(lineRow * cols + c)])) << c;
}

TEST(BlockDrawing, FullBlocksUseOnlyTheLinuxConsoleCharacters) {
  GraphicsPage page = testing::PatternPage();
  page.Text(20, 10, Cp437("1.84 Stückkosten"), 14);
  const std::u32string allowed = U" \u2588\u2591\u2592";
  const std::u32string text = U"1.84 Stückkosten";
  for (const auto& size : std::vector<std::pair<int, int>>{{80, 43}, {80, 33}, {132, 50}}) {
    const std::vector<BlockCell> cells =
        RenderBlocks(page, size.first, size.second, BlockGlyphs::kFullBlocks);
    for (const BlockCell& cell : cells) {
      EXPECT_TRUE(allowed.find(cell.glyph) != std::u32string::npos ||
                  text.find(cell.glyph) != std::u32string::npos)
          << static_cast<int>(cell.glyph);
    }
  }
}

// A one-pixel line in any quadrant fills its whole cell with the line's colour, also over a fill.
TEST(BlockDrawing, FullBlocksShowLinesWholeOverAreas) {
  GraphicsPage page;
  page.Line(0, 7, 639, 7, 14);  // the bottom pixel row of the cells of row 0 (8 × 8 a cell)
  page.Rect(100, 100, 300, 300, 4);
  FillTile red{};
  for (auto& row : red) row.fill(12);
  page.FloodFill(150, 150, red, 4);
  const std::vector<BlockCell> cells = RenderBlocks(page, 80, 60, BlockGlyphs::kFullBlocks);
  const auto at = [&](int r, int c) { return cells[static_cast<std::size_t>(r * 80 + c)]; };
  for (int c = 0; c < 80; ++c) EXPECT_EQ(at(0, c), (BlockCell{U'\u2588', 14, 0})) << c;
  EXPECT_EQ(at(20, 12), (BlockCell{U'\u2588', 4, 0}));  // the border at x = 100
  EXPECT_EQ(at(20, 37), (BlockCell{U'\u2588', 4, 0}));  // and at x = 300
  EXPECT_EQ(at(20, 13), (BlockCell{U'\u2588', 12, 0}));
  EXPECT_EQ(at(20, 36), (BlockCell{U'\u2588', 12, 0}));
  EXPECT_EQ(at(20, 40), BlockCell{});
}

TEST(BlockDrawing, ConsolesWithoutQuadrantsGetTheFullBlocks) {
  for (const char* term :
       {"linux", "linux-16color", "cons25", "putty", "putty-256color", "vt220", "vt100", "ansi"})
    EXPECT_EQ(BlockGlyphsFor(term), BlockGlyphs::kFullBlocks) << term;
  for (const char* term :
       {"xterm-256color", "tmux-256color", "screen", "kitty", "mlterm", "vte-256color", "vt", ""})
    EXPECT_EQ(BlockGlyphsFor(term), BlockGlyphs::kQuadrants) << term;
}

}  // namespace
}  // namespace zelvora

namespace zelvora {
namespace {

// Every run of characters that the page still shows stands whole, in order, on some window row,
// on the characteristic pages, at their sizes and wider, with both glyph sets.
TEST(BlockDrawing, EveryTextStillOnThePageStandsWholeOnAWindowRow) {
  for (const testing::BlockPage& p : testing::BlockPages()) {
    const TextGrid texts = LiveTexts(p.page);
    for (const auto& [cols, rows] : {std::pair{p.cols, p.rows}, std::pair{132, 50}}) {
      for (BlockGlyphs glyphs : {BlockGlyphs::kQuadrants, BlockGlyphs::kFullBlocks}) {
        const std::vector<BlockCell> cells = RenderBlocks(p.page, cols, rows, glyphs);
        std::vector<std::u32string> windowRows;
        for (int r = 0; r < rows; ++r) windowRows.push_back(CellText(cells, cols, r, 0, cols));
        int runs = 0;
        for (const auto& line : texts) {
          for (std::size_t c = 0; c < line.size();) {
            std::u32string run;
            for (; c < line.size() && line[c].ch >= 0; ++c)
              run += Cp437ToUnicode(static_cast<unsigned char>(line[c].ch));
            if (run.empty()) {
              ++c;
              continue;
            }
            ++runs;
            bool found = false;
            for (const std::u32string& row : windowRows)
              found = found || row.find(run) != std::u32string::npos;
            EXPECT_TRUE(found) << p.name << " " << cols << " x " << rows << " run " << runs;
          }
        }
        if (p.name != "pattern_100x30") {
          EXPECT_GE(runs, 2) << p.name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zelvora
