// RenderBlocks against a plain rendering that counts every quadrant's pixels by colour and by what
// set them, on random pages of lines (solid and dotted), hatched fills, texts and noise, on pages
// drawn like graphs and on pages of plain pixels, at many window sizes and with both glyph sets.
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
namespace {

constexpr char32_t kLightShade = U'\u2591';
constexpr char32_t kMediumShade = U'\u2592';

// The pixels as the block drawing sees them: the colour in the low four bits, what set it above.
constexpr std::uint8_t kFillBit = 0x10;
constexpr std::uint8_t kPatternBit = 0x20;

// The page's pixels with what set them; the pixels under a text that is still on the page count
// as black, for the text is written as text.
std::vector<std::uint8_t> VisiblePixels(const GraphicsPage& page, const TextGrid& texts) {
  const std::vector<std::uint8_t>& pixels = page.Pixels();
  const std::vector<PixelKind>& kinds = page.Kinds();
  std::vector<std::uint8_t> out(pixels.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    std::uint8_t v = pixels[i] & 15;
    if (kinds[i] == PixelKind::kFill) v |= kFillBit;
    if (v != 0 && kinds[i] == PixelKind::kPatterned) v |= kPatternBit;
    out[i] = v;
  }
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridCols; ++c) {
      if (texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].ch < 0) continue;
      for (int gy = 0; gy < 8; ++gy)
        std::fill_n(out.begin() + (8 * r + gy) * GraphicsPage::kWidth + 8 * c, 8, 0);
    }
  }
  return out;
}

// What the page holds under one quadrant: pixel counts by colour, of lines (everything that is
// not a fill) and of fills. Pixels of a patterned line count only where `patternShows`: every
// second quadrant along the line, so that a dotted line stays dotted.
struct QuadrantSample {
  std::array<int, 16> line{};
  std::array<int, 16> fill{};
  int total = 0;

  int LineCount() const { return Count(line); }
  static int Colour(const std::array<int, 16>& counts) {
    int best = 0, colour = 0;
    for (int c = 1; c < 16; ++c) {
      if (counts[static_cast<std::size_t>(c)] > best) {
        best = counts[static_cast<std::size_t>(c)];
        colour = c;
      }
    }
    return colour;
  }
  static int Count(const std::array<int, 16>& counts) {
    int n = 0;
    for (int c = 1; c < 16; ++c) n += counts[static_cast<std::size_t>(c)];
    return n;
  }
};

QuadrantSample Sample(const std::vector<std::uint8_t>& pixels, int x0, int x1, int y0, int y1,
                      bool patternShows) {
  QuadrantSample s;
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * GraphicsPage::kWidth;
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t v = row[x];
      if (v & kFillBit) {
        ++s.fill[v & 15];
      } else if (!(v & kPatternBit) || patternShows) {
        ++s.line[v & 15];
      }
    }
  }
  s.total = (x1 - x0) * (y1 - y0);
  return s;
}

int DistanceSquared(int a, int b) {
  const Rgb& p = PcPalette()[static_cast<std::size_t>(a)];
  const Rgb& q = PcPalette()[static_cast<std::size_t>(b)];
  const int dr = p.r - q.r, dg = p.g - q.g, db = p.b - q.b;
  return dr * dr + dg * dg + db * db;
}

// A thin pattern of one colour over all four quadrants (at most half their pixels): a shade, light
// below 45 % of the pixels, else medium.
bool ShadeCell(const std::array<QuadrantSample, 4>& q, BlockCell& cell) {
  std::array<int, 16> first{};
  for (int c = 0; c < 16; ++c)
    first[static_cast<std::size_t>(c)] =
        q[0].line[static_cast<std::size_t>(c)] + q[0].fill[static_cast<std::size_t>(c)];
  const int colour = q[0].Colour(first);
  if (colour == 0) return false;
  int coloured = 0, total = 0;
  for (const QuadrantSample& s : q) {
    std::array<int, 16> counts{};
    for (int c = 0; c < 16; ++c)
      counts[static_cast<std::size_t>(c)] =
          s.line[static_cast<std::size_t>(c)] + s.fill[static_cast<std::size_t>(c)];
    const int n = QuadrantSample::Count(counts);
    if (n != counts[static_cast<std::size_t>(colour)]) return false;
    if (n == 0 || 2 * n > s.total) return false;
    coloured += n;
    total += s.total;
  }
  cell = {20 * coloured < 9 * total ? kLightShade : kMediumShade, colour, 0};
  return true;
}

// A thin fill of one colour, at most half the cell's pixels, however it falls on the quadrants
// (a narrow cell may hold a hatching's column in one quadrant only): a shade. A cell narrower than
// the hatching's spacing may hold none of its coloured pixels: when all its pixels belong to a
// fill, the colour and the share come from the 8 × 8 pixels around the cell's centre.
bool FillShade(const std::vector<std::uint8_t>& pixels, const std::array<QuadrantSample, 4>& q,
               int x0, int x1, int y0, int y1, BlockCell& cell) {
  std::array<int, 16> counts{};
  int total = 0, filled = 0;
  for (const QuadrantSample& s : q) {
    for (int c = 0; c < 16; ++c) {
      counts[static_cast<std::size_t>(c)] += s.fill[static_cast<std::size_t>(c)];
      filled += s.fill[static_cast<std::size_t>(c)];
    }
    total += s.total;
  }
  if (QuadrantSample::Count(counts) == 0) {
    if (filled != total) return false;
    const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    x0 = std::max(cx - 4, 0), x1 = std::min(cx + 4, GraphicsPage::kWidth);
    y0 = std::max(cy - 4, 0), y1 = std::min(cy + 4, GraphicsPage::kHeight);
    counts.fill(0);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const std::uint8_t v = pixels[static_cast<std::size_t>(y) * GraphicsPage::kWidth + x];
        if (v & kFillBit) ++counts[v & 15];
      }
    }
    total = (x1 - x0) * (y1 - y0);
  }
  const int colour = q[0].Colour(counts);
  const int n = QuadrantSample::Count(counts);
  if (colour == 0 || n != counts[static_cast<std::size_t>(colour)] || 2 * n > total) return false;
  cell = {20 * n < 9 * total ? kLightShade : kMediumShade, colour, 0};
  return true;
}

// Two colours for the four quadrants: the most frequent two, the other quadrants taking the
// nearer of them. The background is black or a dark colour where it can be, so that it shows on
// every terminal. The mask has a bit for each quadrant in the foreground colour.
struct TwoColours {
  int mask = 15;
  int fg = 0;
  int bg = 0;
};

TwoColours QuadrantColours(const std::array<int, 4>& colours) {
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
  if (second < 0) return {15, first, 0};
  int fg = first, bg = second;
  if (fg == 0 || (fg < 8 && bg >= 8)) std::swap(fg, bg);
  int mask = 0;
  for (int i = 0; i < 4; ++i) {
    const int c = colours[static_cast<std::size_t>(i)];
    const bool isFg = c == fg || (c != bg && DistanceSquared(c, fg) < DistanceSquared(c, bg));
    if (isFg) mask |= 1 << i;
  }
  return {mask, fg, bg};
}

// The page pixel span [start, end) under cell part i of n parts over length pixels.
void Span(int i, int n, int length, int& start, int& end) {
  start = static_cast<int>(static_cast<long long>(i) * length / n);
  end = static_cast<int>(static_cast<long long>(i + 1) * length / n);
  start = std::min(start, length - 1);
  end = std::max(end, start + 1);
}

BlockCell DrawCell(const std::vector<std::uint8_t>& pixels, int cx, int cy, int cols, int rows,
                   BlockGlyphs glyphs) {
  std::array<QuadrantSample, 4> q;
  for (int i = 0; i < 4; ++i) {
    const int qx = i & 1, qy = i >> 1;
    int x0, x1, y0, y1;
    Span(2 * cx + qx, 2 * cols, GraphicsPage::kWidth, x0, x1);
    Span(2 * cy + qy, 2 * rows, GraphicsPage::kHeight, y0, y1);
    // Every second part of the drawing's own grid: quadrants, or half cells along the rows.
    const bool patternShows =
        glyphs == BlockGlyphs::kQuadrants ? (qx + qy) % 2 == 0 : (cx + qy) % 2 == 0;
    q[static_cast<std::size_t>(i)] = Sample(pixels, x0, x1, y0, y1, patternShows);
  }
  BlockCell cell;
  if (ShadeCell(q, cell)) return cell;
  // A line anywhere in the cell wins over a fill: the fill's quadrants show black.
  bool lines = false;
  for (const QuadrantSample& s : q) lines = lines || s.LineCount() > 0;
  if (!lines) {
    int x0, x1, y0, y1, unused;
    Span(2 * cx, 2 * cols, GraphicsPage::kWidth, x0, unused);
    Span(2 * cx + 1, 2 * cols, GraphicsPage::kWidth, unused, x1);
    Span(2 * cy, 2 * rows, GraphicsPage::kHeight, y0, unused);
    Span(2 * cy + 1, 2 * rows, GraphicsPage::kHeight, unused, y1);
    if (FillShade(pixels, q, x0, x1, y0, y1, cell)) return cell;
  }
  std::array<int, 4> colours{};
  for (int i = 0; i < 4; ++i) {
    const QuadrantSample& s = q[static_cast<std::size_t>(i)];
    colours[static_cast<std::size_t>(i)] = lines ? s.Colour(s.line) : s.Colour(s.fill);
  }
  const TwoColours two = QuadrantColours(colours);
  const char32_t glyph =
      glyphs == BlockGlyphs::kQuadrants ? QuadrantGlyph(two.mask) : HalfBlockGlyph(two.mask);
  return {glyph, two.fg, two.bg};
}

std::vector<BlockCell> PlainBlocks(const GraphicsPage& page, int cols, int rows,
                                   BlockGlyphs glyphs) {
  cols = std::max(cols, 1);
  rows = std::max(rows, 1);
  const TextGrid texts = LiveTexts(page);
  const std::vector<std::uint8_t> pixels = VisiblePixels(page, texts);
  std::vector<BlockCell> cells(static_cast<std::size_t>(cols) * rows);
  for (int cy = 0; cy < rows; ++cy)
    for (int cx = 0; cx < cols; ++cx)
      cells[static_cast<std::size_t>(cy) * cols + cx] =
          DrawCell(pixels, cx, cy, cols, rows, glyphs);
  WriteTexts(texts, cols, rows, cells);
  return cells;
}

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

// RenderBlocks and the plain rendering give the same cells at every size, with both glyph sets;
// the first cell that differs is reported.
template <std::size_t N>
void ExpectSameCells(const GraphicsPage& page, const std::array<std::pair<int, int>, N>& sizes) {
  for (const auto& [cols, rows] : sizes) {
    for (BlockGlyphs glyphs : {BlockGlyphs::kQuadrants, BlockGlyphs::kHalves}) {
      const std::vector<BlockCell> fast = RenderBlocks(page, cols, rows, glyphs);
      const std::vector<BlockCell> plain = PlainBlocks(page, cols, rows, glyphs);
      ASSERT_EQ(fast.size(), plain.size());
      for (std::size_t i = 0; i < fast.size(); ++i) {
        ASSERT_EQ(fast[i], plain[i])
            << cols << " x " << rows << (glyphs == BlockGlyphs::kHalves ? " halves" : "")
            << ", cell " << i % static_cast<std::size_t>(cols) << ","
            << i / static_cast<std::size_t>(cols);
      }
    }
  }
}

TEST(BlockDrawingPlain, SameCellsOnGraphLikePages) {
  std::mt19937 rng(1224);
  // Quadrants of equal and of unequal widths, of one pixel and less (pixels shared by quadrant
  // columns, by quadrant rows, by both).
  const std::array<std::pair<int, int>, 12> sizes = {{{80, 43},
                                                      {80, 24},
                                                      {40, 20},
                                                      {160, 86},
                                                      {64, 48},
                                                      {132, 43},
                                                      {100, 30},
                                                      {320, 240},
                                                      {330, 60},
                                                      {90, 260},
                                                      {700, 300},
                                                      {2, 3}}};
  for (int p = 0; p < 12; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    ExpectSameCells(GraphLikePage(rng), sizes);
    if (HasFatalFailure()) return;
  }
}

TEST(BlockDrawingPlain, SameCellsAsCountingEveryPixel) {
  std::mt19937 rng(20261224);
  // Up to a quadrant of one pixel (320 × 240) and beyond it (a pixel shared by quadrants).
  const std::array<std::pair<int, int>, 11> sizes = {{{80, 43},
                                                      {80, 24},
                                                      {132, 50},
                                                      {200, 60},
                                                      {320, 240},
                                                      {400, 250},
                                                      {1, 1},
                                                      {3, 2},
                                                      {17, 9},
                                                      {45, 31},
                                                      {81, 44}}};
  for (int p = 0; p < 16; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    ExpectSameCells(RandomPage(rng), sizes);
    if (HasFatalFailure()) return;
  }
}

TEST(BlockDrawingPlain, SameCellsOnPagesOfPlainPixels) {
  // Beyond a pixel a quadrant too, and the 16-colour pattern page first.
  const std::array<std::pair<int, int>, 9> sizes = {
      {{80, 43}, {80, 33}, {81, 44}, {123, 37}, {200, 60}, {1, 1}, {400, 300}, {641, 481}, {7, 3}}};
  std::mt19937 random(2412);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ExpectSameCells(round == 0 ? test::PatternPage() : NoisePage(random), sizes);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace zelvora
