// Temporary: the tuned drawing against the plain one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "console/bitmap_blocks.h"
#include "console/block_texts.h"
#include "console/test_pages.h"

namespace zelvora {
std::vector<BlockCell> RenderBlocksPlain(const GraphicsPage& page, int cols, int rows,
                                         BlockGlyphs glyphs);
namespace {
GraphicsPage RandomPage(std::mt19937& rng) {
  std::uniform_int_distribution<int> colour(0, 15), x(0, GraphicsPage::kWidth - 1),
      y(0, GraphicsPage::kHeight - 1), count(0, 12), pick(0, 3);
  GraphicsPage page;
  // Hatched regions bounded by rectangles, as the graph's areas between its lines.
  for (int k = count(rng) / 3; k > 0; --k) {
    const int border = colour(rng);
    const int x0 = x(rng), y0 = y(rng);
    const int x1 = std::min(x0 + 10 + x(rng) / 3, GraphicsPage::kWidth - 1);
    const int y1 = std::min(y0 + 10 + y(rng) / 3, GraphicsPage::kHeight - 1);
    page.Rect(x0, y0, x1, y1, border);
    FillTile tile{};
    const int hatch = colour(rng), spacing = 1 + pick(rng) * 2;
    for (int ty = 0; ty < 8; ++ty)
      for (int tx = 0; tx < 8; ++tx)
        tile[static_cast<std::size_t>(ty)][static_cast<std::size_t>(tx)] =
            static_cast<std::uint8_t>((tx + ty) % spacing == 0 ? hatch
                                      : pick(rng) == 0         ? hatch
                                                               : 0);
    if (pick(rng) == 0) tile = {};  // a fill of black only
    page.FloodFill((x0 + x1) / 2, (y0 + y1) / 2, tile, border);
  }
  // Lines, solid or dotted.
  for (int k = count(rng); k > 0; --k) {
    const std::uint16_t pattern = pick(rng) == 0 ? 0xAAAA : pick(rng) == 0 ? 0xF0F0 : 0xFFFF;
    page.Line(x(rng), y(rng), x(rng), y(rng), colour(rng), pattern);
  }
  // Texts, some of them partly covered later by noise.
  std::uniform_int_distribution<int> row(1, 60), col(-3, 80), ch(32, 254);
  for (int k = count(rng) / 2; k > 0; --k) {
    std::string text;
    for (int n = 1 + pick(rng) * 3; n > 0; --n) text += static_cast<char>(ch(rng));
    page.Text(row(rng), col(rng), text, colour(rng));
  }
  for (int k = count(rng) * 20; k > 0; --k) page.SetPixel(x(rng), y(rng), colour(rng));
  return page;
}

// A page drawn as a graph is: a frame, two lines across it with the area between them hatched by
// a regular tile (whose cells repeat along a row), a solid or black fill below them, long dotted
// grid lines, and texts of which a later line covers some. Without noise, so that whole runs of
// cells hold one value and hatched cells repeat.
GraphicsPage GraphLikePage(std::mt19937& rng) {
  std::uniform_int_distribution<int> colour(1, 15), pick(0, 3), step(0, 7), spread(0, 160);
  GraphicsPage page;
  if (pick(rng) == 0) page.Clear(colour(rng));
  const int border = colour(rng);
  const int left = 8 + 4 * step(rng), right = 631 - 4 * step(rng);
  const int top = 8 + 4 * step(rng), bottom = 471 - 4 * step(rng);
  page.Rect(left, top, right, bottom, border);
  const int upper = top + 20 + spread(rng) / 2, lower = upper + 40 + spread(rng);
  page.Line(left, upper + spread(rng) / 4, right, upper, border);
  page.Line(left, lower, right, std::min(lower + spread(rng) / 4, bottom - 10), border);
  // A hatching of lines every `spacing` pixels, upright, falling or rising.
  FillTile hatch{};
  const int hatchColour = colour(rng), spacing = 2 << pick(rng) % 3, slope = pick(rng) % 3 - 1;
  for (int ty = 0; ty < 8; ++ty)
    for (int tx = 0; tx < 8; ++tx)
      if ((tx + slope * ty + 8) % spacing == 0)
        hatch[static_cast<std::size_t>(ty)][static_cast<std::size_t>(tx)] =
            static_cast<std::uint8_t>(hatchColour);
  page.FloodFill((left + right) / 2, upper + 10 + spread(rng) / 8, hatch, border);
  FillTile below{};  // black alone, or one colour all over
  if (pick(rng) != 0)
    for (auto& row : below) row.fill(static_cast<std::uint8_t>(colour(rng)));
  page.FloodFill((left + right) / 2, bottom - 2, below, border);
  // Grid lines, dotted or dashed, across and down.
  const std::uint16_t pattern = pick(rng) % 2 == 0 ? 0xAAAA : 0xF0F0;
  for (int gy = top + 30 + spread(rng) / 4; gy < bottom; gy += 60 + spread(rng) / 2)
    page.Line(left, gy, right, gy, colour(rng), pattern);
  for (int gx = left + 40 + spread(rng) / 4; gx < right; gx += 80 + spread(rng))
    page.Line(gx, top, gx, bottom, colour(rng), pattern);
  // Labels beside the frame and inside it; a line drawn later crosses some of them.
  std::uniform_int_distribution<int> row(1, 60), col(1, 78);
  for (int k = 2 + pick(rng); k > 0; --k) page.Text(row(rng), col(rng), "12,5 %", colour(rng));
  page.Text(1 + upper / 8, 1 + left / 8 + step(rng), "Gewinn", border);
  page.Line(left, upper - 4, right, upper + 4, colour(rng));
  return page;
}

// A page of plain pixels: a background of any colour, areas hatched pixel by pixel (every few
// columns), solid lines and noise.
GraphicsPage NoisePage(std::mt19937& random) {
  GraphicsPage page;
  page.Clear(random() % 3 == 0 ? static_cast<int>(random() % 16) : 0);
  for (int area = 0; area < 4; ++area) {
    const int colour = static_cast<int>(random() % 16);
    const int x0 = static_cast<int>(random() % 640), y0 = static_cast<int>(random() % 480);
    const int x1 = std::min(640, x0 + static_cast<int>(random() % 300));
    const int y1 = std::min(480, y0 + static_cast<int>(random() % 300));
    const int step = 1 + static_cast<int>(random() % 5);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (x % step == 0) page.SetPixel(x, y, colour);
      }
    }
  }
  for (int i = 0; i < 12; ++i) {
    page.Line(random() % 640, random() % 480, random() % 640, random() % 480,
              static_cast<int>(random() % 16));
  }
  const int noise = static_cast<int>(random() % 2000);
  for (int i = 0; i < noise; ++i) {
    page.SetPixel(random() % 640, random() % 480, static_cast<int>(random() % 16));
  }
  return page;
}

void Same(const GraphicsPage& page, int cols, int rows) {
  for (BlockGlyphs glyphs : {BlockGlyphs::kQuadrants, BlockGlyphs::kHalves}) {
    const auto a = RenderBlocks(page, cols, rows, glyphs);
    const auto b = RenderBlocksPlain(page, cols, rows, glyphs);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
      ASSERT_EQ(a[i], b[i]) << cols << "x" << rows << " cell " << i;
  }
}
const std::vector<std::pair<int, int>> kSizes = {
    {80, 43},  {80, 24},  {40, 20},   {160, 86}, {64, 48},   {132, 43}, {100, 30}, {320, 240},
    {330, 60}, {90, 260}, {700, 300}, {2, 3},    {1, 1},     {3, 2},    {17, 9},   {45, 31},
    {81, 44},  {200, 60}, {400, 250}, {123, 37}, {641, 481}, {7, 3},    {80, 33}};
TEST(TunedVsPlain, Pages) {
  std::mt19937 a(1224), b(20261224), c(2412), d(99);
  for (int p = 0; p < 60; ++p) {
    SCOPED_TRACE(p);
    for (auto [cols, rows] : kSizes) {
      Same(GraphLikePage(a), cols, rows);
      Same(RandomPage(b), cols, rows);
      Same(p == 0 ? test::PatternPage() : NoisePage(c), cols, rows);
      if (HasFatalFailure()) return;
    }
  }
}
}  // namespace
}  // namespace zelvora
#include "terminal/block_pages.h"
namespace zelvora {
namespace {
TEST(TunedVsPlain, BlockPages) {
  for (const auto& p : test::BlockPages())
    for (auto [cols, rows] : kSizes) {
      SCOPED_TRACE(p.name);
      Same(p.page, cols, rows);
      Same(test::ExampleGraph(0), cols, rows);
    }
  // The graphs over each item the dialog offers.
  for (int item = 0; item < 26; ++item) {
    SCOPED_TRACE(item);
    Same(test::ExampleGraph(item), 80, 43);
    Same(test::ExampleGraph(item), 80, 24);
  }
}
}  // namespace
}  // namespace zelvora
