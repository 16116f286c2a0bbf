// RenderBlocks against a plain rendering that counts every quadrant's pixels colour by colour,
// on pages of noise, hatchings and lines at many window sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

#include "console/bitmap_blocks.h"
#include "console/test_pages.h"

namespace zelvora {
namespace {

constexpr char32_t kLightShade = U'\u2591';
constexpr char32_t kMediumShade = U'\u2592';

// What the page holds under one quadrant.
struct QuadrantSample {
  std::array<int, 16> counts{};
  int total = 0;
  int colour = 0;    // the most frequent colour other than black, else black
  int coloured = 0;  // pixels other than black
};

QuadrantSample Sample(const GraphicsPage& page, int x0, int x1, int y0, int y1) {
  QuadrantSample s;
  const std::uint8_t* pixels = page.Pixels().data();
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * GraphicsPage::kWidth;
    for (int x = x0; x < x1; ++x) ++s.counts[row[x] & 15];
  }
  s.total = (x1 - x0) * (y1 - y0);
  int best = 0;
  for (int c = 1; c < 16; ++c) {
    s.coloured += s.counts[static_cast<std::size_t>(c)];
    if (s.counts[static_cast<std::size_t>(c)] > best) {
      best = s.counts[static_cast<std::size_t>(c)];
      s.colour = c;
    }
  }
  return s;
}

int DistanceSquared(int a, int b) {
  const Rgb& p = PcPalette()[static_cast<std::size_t>(a)];
  const Rgb& q = PcPalette()[static_cast<std::size_t>(b)];
  const int dr = p.r - q.r, dg = p.g - q.g, db = p.b - q.b;
  return dr * dr + dg * dg + db * db;
}

// A thin pattern of one colour over all four quadrants (at most half their pixels): a shade, light
// below 45 % of the pixels.
bool ShadeCell(const std::array<QuadrantSample, 4>& q, BlockCell& cell) {
  const int colour = q[0].colour;
  if (colour == 0) return false;
  int coloured = 0, total = 0;
  for (const QuadrantSample& s : q) {
    if (s.colour != colour || s.coloured != s.counts[static_cast<std::size_t>(colour)])
      return false;
    if (s.coloured == 0 || 2 * s.coloured > s.total) return false;
    coloured += s.coloured;
    total += s.total;
  }
  cell = {20 * coloured < 9 * total ? kLightShade : kMediumShade, colour, 0};
  return true;
}

// Two colours for the four quadrants: the most frequent two, the other quadrants taking the
// nearer of them. The background is black or a dark colour where it can be, so that it shows on
// every terminal.
BlockCell QuadrantCell(const std::array<int, 4>& colours) {
  std::array<int, 16> counts{};
  for (int c : colours) ++counts[static_cast<std::size_t>(c)];
  int first = colours[0];
  for (int c = 0; c < 16; ++c)
    if (counts[static_cast<std::size_t>(c)] > counts[static_cast<std::size_t>(first)]) first = c;
  int second = -1;
  for (int c = 0; c < 16; ++c) {
    if (c == first || counts[static_cast<std::size_t>(c)] == 0) continue;
    if (second < 0 ||
        counts[static_cast<std::size_t>(c)] > counts[static_cast<std::size_t>(second)])
      second = c;
  }
  if (second < 0) return {QuadrantGlyph(15), first, 0};
  int fg = first, bg = second;
  if (fg == 0 || (fg < 8 && bg >= 8)) std::swap(fg, bg);
  int mask = 0;
  for (int i = 0; i < 4; ++i) {
    const int c = colours[static_cast<std::size_t>(i)];
    const bool isFg = c == fg || (c != bg && DistanceSquared(c, fg) < DistanceSquared(c, bg));
    if (isFg) mask |= 1 << i;
  }
  return {QuadrantGlyph(mask), fg, bg};
}

// The page pixel span [start, end) under cell part i of n parts over length pixels.
void Span(int i, int n, int length, int& start, int& end) {
  start = static_cast<int>(static_cast<long long>(i) * length / n);
  end = static_cast<int>(static_cast<long long>(i + 1) * length / n);
  start = std::min(start, length - 1);
  end = std::max(end, start + 1);
}

std::vector<BlockCell> ReferenceBlocks(const GraphicsPage& page, int cols, int rows) {
  cols = std::max(cols, 1);
  rows = std::max(rows, 1);
  std::vector<BlockCell> cells(static_cast<std::size_t>(cols) * rows);
  for (int cy = 0; cy < rows; ++cy) {
    for (int cx = 0; cx < cols; ++cx) {
      std::array<QuadrantSample, 4> q;
      for (int i = 0; i < 4; ++i) {
        int x0, x1, y0, y1;
        Span(2 * cx + (i & 1), 2 * cols, GraphicsPage::kWidth, x0, x1);
        Span(2 * cy + (i >> 1), 2 * rows, GraphicsPage::kHeight, y0, y1);
        q[static_cast<std::size_t>(i)] = Sample(page, x0, x1, y0, y1);
      }
      BlockCell& cell = cells[static_cast<std::size_t>(cy) * cols + cx];
      if (ShadeCell(q, cell)) continue;
      cell = QuadrantCell({q[0].colour, q[1].colour, q[2].colour, q[3].colour});
    }
  }
  return cells;
}

// A page like a graph's: a few colours, hatched areas (every fourth column), lines and noise.
GraphicsPage RandomPage(std::mt19937& random) {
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

TEST(BlockDrawing, SameAsCountingEveryPixel) {
  const std::array<std::pair<int, int>, 9> sizes = {
      {{80, 43}, {80, 33}, {81, 44}, {123, 37}, {200, 60}, {1, 1}, {400, 300}, {641, 481}, {7, 3}}};
  std::mt19937 random(2412);
  for (int round = 0; round < 40; ++round) {
    const GraphicsPage page = round == 0 ? test::PatternPage() : RandomPage(random);
    for (const auto& [cols, rows] : sizes) {
      ASSERT_EQ(RenderBlocks(page, cols, rows), ReferenceBlocks(page, cols, rows))
          << "round " << round << ", " << cols << " x " << rows;
    }
  }
}

}  // namespace
}  // namespace zelvora
