#include "console/graphics_page.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>

#include "base/cp437.h"
#include "console/font_8x8.h"
#include "support/page_reading.h"

namespace zelvora {
namespace {

using testing::CountColour;
using Pixels = std::set<std::pair<int, int>>;

Pixels PixelsOf(const GraphicsPage& page, int colour) {
  Pixels set;
  for (int y = 0; y < GraphicsPage::kHeight; ++y) {
    for (int x = 0; x < GraphicsPage::kWidth; ++x) {
      if (page.Pixel(x, y) == colour) set.emplace(x, y);
    }
  }
  return set;
}

// The pixels of a line stepped naively over every step, kept where they lie on the page: the
// reference for the clipped drawing, usable for end points not too far off.
Pixels NaiveLine(long long x1, long long y1, long long x2, long long y2, std::uint16_t pattern) {
  const long long dx = x2 - x1, dy = y2 - y1;
  const long long n = std::max(std::llabs(dx), std::llabs(dy));
  Pixels set;
  for (long long i = 0; i <= n; ++i) {
    if (((pattern >> (15 - i % 16)) & 1) == 0) continue;
    long long x = x1, y = y1;
    if (n > 0) {
      // Exact rounding of i × d / n, halves away from the start.
      const auto step = [&](long long d) {
        const long long m = std::llabs(d);
        const long long off = (2 * i * m + n) / (2 * n);
        return d < 0 ? -off : off;
      };
      x += step(dx);
      y += step(dy);
    }
    if (x >= 0 && y >= 0 && x < GraphicsPage::kWidth && y < GraphicsPage::kHeight) {
      set.emplace(static_cast<int>(x), static_cast<int>(y));
    }
  }
  return set;
}

TEST(GraphicsPageLine, DottedLineSetsEverySecondPixelFromTheFirst) {
  struct Case {
    const char* what;
    long long x1, y1, x2, y2;
  };
  const Case cases[] = {
      {"horizontal", 10, 10, 30, 10},
      {"vertical, upwards", 50, 200, 50, 170},
      {"steep", 300, 20, 310, 60},
      {"diagonal, leftwards", 400, 100, 380, 120},
  };
  for (const Case& c : cases) {
    GraphicsPage page;
    page.Line(c.x1, c.y1, c.x2, c.y2, 15, 0xAAAA);
    EXPECT_EQ(PixelsOf(page, 15), NaiveLine(c.x1, c.y1, c.x2, c.y2, 0xAAAA)) << c.what;
    EXPECT_EQ(page.Pixel(c.x1, c.y1), 15) << c.what << ": the first pixel is set";
  }
  // Along the horizontal line: set, clear, set, … from x = 10, and x = 30 (step 20) set.
  GraphicsPage page;
  page.Line(10, 10, 30, 10, 15, 0xAAAA);
  for (int x = 10; x <= 30; ++x) EXPECT_EQ(page.Pixel(x, 10), (x - 10) % 2 == 0 ? 15 : 0) << x;
}

TEST(GraphicsPageLine, PatternCountsFromTheFirstEndPointEvenOffThePage) {
  // Step i of the line is at x = i - 3: the even steps, x = -3, -1, 1, 3, …, are set.
  GraphicsPage page;
  page.Line(-3, 5, 20, 5, 15, 0xAAAA);
  for (int x = 0; x <= 20; ++x) EXPECT_EQ(page.Pixel(x, 5), x % 2 != 0 ? 15 : 0) << x;
  // A pattern longer than two: 0xF000 sets four pixels of every sixteen.
  GraphicsPage dashes;
  dashes.Line(-1000, 7, 639, 7, 12, 0xF000);
  for (int x = 0; x < 640; ++x) {
    EXPECT_EQ(dashes.Pixel(x, 7), (x + 1000) % 16 < 4 ? 12 : 0) << x;
  }
}

TEST(GraphicsPageLine, BothEndPointsBelongToTheLine) {
  struct Case {
    long long x1, y1, x2, y2;
  };
  const Case cases[] = {{5, 5, 5, 5},    {0, 0, 639, 0},    {639, 479, 0, 479},  {0, 0, 0, 479},
                        {7, 300, 9, 10}, {600, 3, 20, 470}, {112, 432, 624, 16}, {1, 2, 638, 477}};
  for (const Case& c : cases) {
    GraphicsPage page;
    page.Line(c.x1, c.y1, c.x2, c.y2, 14);
    const std::string what = std::to_string(c.x1) + "," + std::to_string(c.y1) + " to " +
                             std::to_string(c.x2) + "," + std::to_string(c.y2);
    EXPECT_EQ(page.Pixel(c.x1, c.y1), 14) << what;
    EXPECT_EQ(page.Pixel(c.x2, c.y2), 14) << what;
    const long long steps = std::max(std::llabs(c.x2 - c.x1), std::llabs(c.y2 - c.y1));
    EXPECT_EQ(CountColour(page, 14), steps + 1) << what << ": one pixel a step";
  }
}

TEST(GraphicsPageLine, FarOffEndPointsAreClippedAtOnce) {
  GraphicsPage page;
  page.Line(-5'000'000, 10, 300, 10, 15);
  for (int x = 0; x <= 300; ++x) ASSERT_EQ(page.Pixel(x, 10), 15) << x;
  EXPECT_EQ(page.Pixel(301, 10), 0);
  EXPECT_EQ(CountColour(page, 15), 301);

  // Millions of pixels off, in every direction and as steep as the curves get: each line draws
  // just its visible part, and thousands of them take no noticeable time.
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < 500; ++k) {
    page.Line(113, -20'000'000'000'000LL - k, 114, 300, 9);
    page.Line(-4'000'000'000'000'000'000LL, 240, 4'000'000'000'000'000'000LL, 241, 10);
    page.Line(-3'000'000, -3'000'000, 3'000'000, 3'000'000, 11);
    page.Line(-9'000'000'000'000'000'000LL, -9'000'000'000'000'000'000LL, -1, -1, 12);
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_LT(elapsed, std::chrono::milliseconds(500));
  EXPECT_EQ(page.Pixel(114, 300), 9);
  EXPECT_EQ(page.Pixel(114, 0), 9);
  EXPECT_EQ(page.Pixel(0, 241), 10) << "the step down lies at x = 0, the middle of the line";
  EXPECT_EQ(page.Pixel(639, 241), 10);
  EXPECT_EQ(page.Pixel(0, 0), 11);
  EXPECT_EQ(page.Pixel(479, 479), 11);
  EXPECT_EQ(CountColour(page, 12), 0) << "a line wholly off the page draws nothing";
}

TEST(GraphicsPageLine, ClippedLinesMatchTheNaiveDrawing) {
  std::mt19937 random(437);
  std::uniform_int_distribution<long long> coord(-3000, 3000);
  const std::uint16_t patterns[] = {0xFFFF, 0xAAAA, 0xF0F0, 0x8001};
  for (int k = 0; k < 300; ++k) {
    const long long x1 = coord(random), y1 = coord(random);
    const long long x2 = coord(random), y2 = coord(random);
    const std::uint16_t pattern = patterns[k % 4];
    GraphicsPage page;
    page.Line(x1, y1, x2, y2, 7, pattern);
    ASSERT_EQ(PixelsOf(page, 7), NaiveLine(x1, y1, x2, y2, pattern))
        << x1 << "," << y1 << " to " << x2 << "," << y2 << " pattern " << pattern;
  }
}

TEST(GraphicsPageRect, OutlineOnlyWithCornersInAnyOrder) {
  GraphicsPage page;
  page.Rect(300, 200, 100, 50, 9);
  EXPECT_EQ(CountColour(page, 9), 2 * 201 + 2 * 149);
  for (auto [x, y] :
       {std::pair{100, 50}, {300, 50}, {100, 200}, {300, 200}, {200, 50}, {100, 120}}) {
    EXPECT_EQ(page.Pixel(x, y), 9) << x << "," << y;
  }
  EXPECT_EQ(CountColour(page, 9, 101, 51, 299, 199), 0) << "the inside is left alone";

  GraphicsPage screen;
  screen.Rect(0, 0, 639, 479, 9);
  EXPECT_EQ(CountColour(screen, 9), 2 * 640 + 2 * 478);
}

FillTile SolidTile(std::uint8_t colour) {
  FillTile tile{};
  for (auto& row : tile) row.fill(colour);
  return tile;
}

TEST(GraphicsPageFill, StopsAtWhiteAndLeavesWhiteWhite) {
  GraphicsPage page;
  page.Clear(1);
  page.Rect(100, 100, 200, 180, 15);
  page.SetPixel(150, 140, 3);  // a pixel of another colour inside is filled over
  page.FloodFill(150, 150, SolidTile(4), 15);
  EXPECT_EQ(CountColour(page, 4, 101, 101, 199, 179), 99 * 79) << "the whole inside";
  EXPECT_EQ(CountColour(page, 15), 2 * 101 + 2 * 79) << "the white border unchanged";
  EXPECT_EQ(CountColour(page, 4), 99 * 79) << "nothing outside";
  EXPECT_EQ(page.Pixel(99, 150), 1);
}

TEST(GraphicsPageFill, WhiteSeedOrSeedOffThePageFillsNothing) {
  GraphicsPage page;
  page.Rect(100, 100, 200, 180, 15);
  const std::vector<std::uint8_t> before = page.Pixels();
  page.FloodFill(100, 150, SolidTile(4), 15);
  EXPECT_EQ(page.Pixels(), before) << "seed on the white border";
  for (auto [x, y] : {std::pair{-1LL, 10LL}, {640LL, 10LL}, {10LL, 480LL}, {5LL, -5'000'000LL}}) {
    page.FloodFill(x, y, SolidTile(4), 15);
    EXPECT_EQ(page.Pixels(), before) << x << "," << y;
  }
}

TEST(GraphicsPageFill, DiagonalWhiteLineHoldsTheFill) {
  // A line of diagonal steps leaves no gap for a fill that moves only sideways and up or down.
  GraphicsPage page;
  page.Line(0, 0, 479, 479, 15);
  page.Line(100, 479, 639, 30, 15);
  page.FloodFill(5, 400, SolidTile(2), 15);
  for (int y = 0; y < GraphicsPage::kHeight; ++y) {
    for (int x = 0; x < GraphicsPage::kWidth; ++x) {
      if (page.Pixel(x, y) == 2) {
        ASSERT_LT(x, y) << x << "," << y;
      }
    }
  }
  EXPECT_GT(CountColour(page, 2), 1000);
  EXPECT_EQ(page.Pixel(300, 100), 0);
}

TEST(GraphicsPageFill, SerpentineWholeScreenFillNeedsNoDeepStack) {
  // White walls on every second column, open alternately at the bottom and the top: one path
  // through the whole page, the worst case for a recursive fill.
  GraphicsPage page;
  for (int x = 1; x < GraphicsPage::kWidth; x += 2) {
    const bool openAtBottom = (x / 2) % 2 == 0;
    page.Line(x, openAtBottom ? 0 : 1, x, openAtBottom ? 478 : 479, 15);
  }
  const int walls = CountColour(page, 15);
  page.FloodFill(0, 0, SolidTile(5), 15);
  EXPECT_EQ(CountColour(page, 5), 640 * 480 - walls);
  EXPECT_EQ(CountColour(page, 15), walls);
}

// The fill by its definition: every pixel reachable from the seed through pixels that were not
// of the border colour before the fill, painted from the tile.
void PlainFill(GraphicsPage& page, int sx, int sy, const FillTile& tile, int border) {
  const GraphicsPage before = page;
  if (before.Pixel(sx, sy) == border) return;
  std::vector<bool> reached(GraphicsPage::kWidth * GraphicsPage::kHeight, false);
  std::vector<std::pair<int, int>> queue{{sx, sy}};
  reached[static_cast<std::size_t>(sy) * GraphicsPage::kWidth + sx] = true;
  while (!queue.empty()) {
    const auto [x, y] = queue.back();
    queue.pop_back();
    page.SetPixel(x, y, tile[static_cast<std::size_t>(y % 8)][static_cast<std::size_t>(x % 8)]);
    for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
      if (nx < 0 || ny < 0 || nx >= GraphicsPage::kWidth || ny >= GraphicsPage::kHeight) continue;
      const std::size_t i = static_cast<std::size_t>(ny) * GraphicsPage::kWidth + nx;
      if (reached[i] || before.Pixel(nx, ny) == border) continue;
      reached[i] = true;
      queue.emplace_back(nx, ny);
    }
  }
}

TEST(GraphicsPageFill, RandomPagesMatchTheFillByDefinition) {
  // Scattered border pixels near the density where open regions stop spanning the page, walls of
  // lines, and tiles that hold the border colour and the old colour themselves.
  std::mt19937 random(1224);
  for (int round = 0; round < 120; ++round) {
    GraphicsPage page;
    page.Clear(static_cast<int>(random() % 16));
    const int border = static_cast<int>(random() % 16);
    const int density = 30 + static_cast<int>(random() % 35);  // percent of border pixels
    for (int y = 0; y < GraphicsPage::kHeight; ++y) {
      for (int x = 0; x < GraphicsPage::kWidth; ++x) {
        const auto r = static_cast<int>(random() % 100);
        if (r < density / 3)
          page.SetPixel(x, y, border);
        else if (r < density / 2)
          page.SetPixel(x, y, static_cast<int>(random() % 16));
      }
    }
    for (int i = 0; i < 20; ++i) {
      page.Line(random() % 640, random() % 480, random() % 640, random() % 480, border);
    }
    FillTile tile;
    for (auto& row : tile) {
      for (auto& pixel : row) pixel = static_cast<std::uint8_t>(random() % 16);
    }
    const int sx = static_cast<int>(random() % 640), sy = static_cast<int>(random() % 480);
    GraphicsPage expected = page;
    PlainFill(expected, sx, sy, tile, border);
    page.FloodFill(sx, sy, tile, border);
    ASSERT_EQ(page.Pixels(), expected.Pixels()) << "round " << round;
  }
}

TEST(GraphicsPageText, GlyphCellIsEightByEightOnBlack) {
  GraphicsPage page;
  page.Clear(2);
  page.Text(1, 1, "A", 14);
  const Glyph8x8& a = GlyphOf('A');
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(page.Pixel(x, y), (a[y] >> (7 - x)) & 1 ? 14 : 0) << x << "," << y;
    }
  }
  EXPECT_EQ(CountColour(page, 2), 640 * 480 - 64) << "nothing outside the cell";
}

TEST(GraphicsPageText, CellsOfTheEightyBySixtyGrid) {
  GraphicsPage page;
  page.Text(60, 79, "XYZ", 12);  // Z falls beyond column 80
  page.Text(30, 0, "ab", 11);    // a falls before column 1
  page.Text(61, 1, "no", 11);    // no row 61
  EXPECT_TRUE(testing::CellShows(page, 60, 79, 'X', 12));
  EXPECT_TRUE(testing::CellShows(page, 60, 80, 'Y', 12));
  EXPECT_TRUE(testing::CellShows(page, 30, 1, 'b', 11));
  EXPECT_EQ(testing::ReadCells(page, 60, 79, 80, 12), "XY");
  int bitsOfB = 0;
  for (std::uint8_t row : GlyphOf('b')) bitsOfB += std::popcount(row);
  EXPECT_EQ(CountColour(page, 11), bitsOfB) << "nothing of the a, nothing on a row 61";
  // A German text reads back byte for byte.
  const std::string text = Cp437("Stückumsatz Größe ÄÖÜß");
  page.Text(12, 10, text, 14);
  EXPECT_EQ(testing::ReadCells(page, 12, 10, 9 + static_cast<int>(text.size()), 14), text);
}

TEST(GraphicsPageText, TextsAreKeptAsWrittenUntilTheNextClear) {
  GraphicsPage page;
  page.Text(3, 5, "26485.18", 14);
  page.Text(61, 1, "off the grid", 14);
  page.Text(60, 78, "cut", 12);
  const std::vector<PageText> want = {{3, 5, "26485.18", 14}, {60, 78, "cut", 12}};
  EXPECT_EQ(page.Texts(), want);
  page.Clear();
  EXPECT_TRUE(page.Texts().empty());
}

TEST(GraphicsPageKinds, EachPixelKnowsWhatSetItLast) {
  GraphicsPage page;
  const auto kind = [&](int x, int y) {
    return page.Kinds()[static_cast<std::size_t>(y) * GraphicsPage::kWidth + x];
  };
  page.Rect(10, 10, 100, 100, 15);
  page.Line(10, 50, 100, 50, 15, 0xAAAA);
  FillTile tile{};
  tile[0][0] = 10;
  page.FloodFill(50, 30, tile, 15);
  EXPECT_EQ(kind(10, 10), PixelKind::kPlain);
  EXPECT_EQ(kind(12, 50), PixelKind::kPatterned);
  EXPECT_EQ(kind(13, 50), PixelKind::kFill);  // a gap of the dotted line, filled through
  EXPECT_EQ(kind(50, 30), PixelKind::kFill);
  page.Text(4, 7, "8", 14);  // the cell at pixels 48-55, 24-31
  EXPECT_EQ(kind(50, 30), PixelKind::kPlain);
  page.SetPixel(60, 60, 2);
  EXPECT_EQ(kind(60, 60), PixelKind::kPlain);
  page.Clear();
  EXPECT_EQ(kind(12, 50), PixelKind::kPlain);
}

}  // namespace
}  // namespace zelvora
