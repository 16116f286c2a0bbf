#include "console/bitmap_blocks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace zelvora {
namespace {

constexpr char32_t kLightShade = U'\u2591';
constexpr char32_t kMediumShade = U'\u2592';

// What the page holds under one quadrant.
struct QuadrantSample {
  int total = 0;
  int colour = 0;       // the most frequent colour other than black, else black
  int colourCount = 0;  // pixels of that colour
  int coloured = 0;     // pixels other than black
};

// The colours present in [x0, x1) × [y0, y1), one bit a colour. A quadrant of one colour is
// recognised four pixels at a time.
unsigned ColoursPresent(const std::uint8_t* pixels, int x0, int x1, int y0, int y1) {
  const std::uint8_t first = pixels[static_cast<std::size_t>(y0 * GraphicsPage::kWidth + x0)] & 15;
  const std::uint32_t four = 0x01010101u * first;
  bool uniform = true;
  for (int y = y0; y < y1 && uniform; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * GraphicsPage::kWidth;
    int x = x0;
    for (; x + 4 <= x1 && uniform; x += 4) {
      std::uint32_t word;
      std::memcpy(&word, row + x, sizeof word);
      uniform = (word & 0x0f0f0f0fu) == four;
    }
    for (; x < x1 && uniform; ++x) uniform = (row[x] & 15) == first;
  }
  if (uniform) return 1u << first;
  unsigned present = 0;
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * GraphicsPage::kWidth;
    for (int x = x0; x < x1; ++x) present |= 1u << (row[x] & 15);
  }
  return present;
}

// Most quadrants of a graph hold one colour, and most others two; the colours present are found
// first, and only quadrants of three or more colours are counted colour by colour.
QuadrantSample Sample(const GraphicsPage& page, int x0, int x1, int y0, int y1) {
  QuadrantSample s;
  const std::uint8_t* pixels = page.Pixels().data();
  s.total = (x1 - x0) * (y1 - y0);
  const unsigned present = ColoursPresent(pixels, x0, x1, y0, y1);
  const unsigned others = present & (present - 1);  // without the lowest colour
  if (others == 0) {
    s.colour = std::countr_zero(present);
    s.colourCount = s.total;
    s.coloured = s.colour == 0 ? 0 : s.total;
    if (s.colour == 0) s.colourCount = 0;
    return s;
  }
  std::array<int, 16> counts{};
  if ((others & (others - 1)) == 0) {
    const int a = std::countr_zero(present);
    const int b = std::countr_zero(others);
    int na = 0;
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * GraphicsPage::kWidth;
      for (int x = x0; x < x1; ++x) na += (row[x] & 15) == a;
    }
    counts[static_cast<std::size_t>(a)] = na;
    counts[static_cast<std::size_t>(b)] = s.total - na;
  } else {
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * GraphicsPage::kWidth;
      for (int x = x0; x < x1; ++x) ++counts[row[x] & 15];
    }
  }
  for (unsigned rest = present & ~1u; rest != 0; rest &= rest - 1) {
    const int c = std::countr_zero(rest);
    const int n = counts[static_cast<std::size_t>(c)];
    s.coloured += n;
    if (n > s.colourCount) {
      s.colourCount = n;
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

// A thin pattern of one colour over all four quadrants (at most half their pixels): a shade.
bool ShadeCell(const std::array<QuadrantSample, 4>& q, BlockCell& cell) {
  const int colour = q[0].colour;
  if (colour == 0) return false;
  int coloured = 0, total = 0;
  for (const QuadrantSample& s : q) {
    if (s.colour != colour || s.coloured != s.colourCount) return false;
    if (s.coloured == 0 || 2 * s.coloured > s.total) return false;
    coloured += s.coloured;
    total += s.total;
  }
  cell = {8 * coloured < 3 * total ? kLightShade : kMediumShade, colour, 0};
  return true;
}

// Two colours for the four quadrants: the most frequent two, the other quadrants taking the
// nearer of them. The background is black or a dark colour where it can be, so that it shows on
// every terminal.
BlockCell QuadrantCell(const std::array<int, 4>& colours) {
  // The distinct colours in order of appearance, and how often each occurs.
  std::array<int, 4> distinct{}, count{};
  int n = 0;
  for (int c : colours) {
    int i = 0;
    while (i < n && distinct[static_cast<std::size_t>(i)] != c) ++i;
    if (i == n) distinct[static_cast<std::size_t>(n++)] = c;
    ++count[static_cast<std::size_t>(i)];
  }
  // The first is the top left colour unless another occurs more often (then that one, which is
  // the only one that often); the second the most frequent of the rest, the lower colour on a tie.
  int firstAt = 0;
  for (int i = 1; i < n; ++i) {
    if (count[static_cast<std::size_t>(i)] > count[static_cast<std::size_t>(firstAt)]) firstAt = i;
  }
  int secondAt = -1;
  for (int i = 0; i < n; ++i) {
    if (i == firstAt) continue;
    const auto at = static_cast<std::size_t>(i);
    if (secondAt < 0 || count[at] > count[static_cast<std::size_t>(secondAt)] ||
        (count[at] == count[static_cast<std::size_t>(secondAt)] &&
         distinct[at] < distinct[static_cast<std::size_t>(secondAt)])) {
      secondAt = i;
    }
  }
  const int first = distinct[static_cast<std::size_t>(firstAt)];
  const int second = secondAt < 0 ? -1 : distinct[static_cast<std::size_t>(secondAt)];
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

}  // namespace

char32_t QuadrantGlyph(int mask) {
  static constexpr std::array<char32_t, 16> kGlyphs = {
      U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
      U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588'};
  return kGlyphs[static_cast<std::size_t>(mask & 15)];
}

std::vector<BlockCell> RenderBlocks(const GraphicsPage& page, int cols, int rows) {
  cols = std::max(cols, 1);
  rows = std::max(rows, 1);
  // The pixel spans of every quadrant column and row, worked out once.
  const auto spans = [](int parts, int length) {
    std::vector<std::pair<int, int>> out(static_cast<std::size_t>(parts));
    for (int i = 0; i < parts; ++i) {
      auto& [start, end] = out[static_cast<std::size_t>(i)];
      Span(i, parts, length, start, end);
    }
    return out;
  };
  const auto xSpans = spans(2 * cols, GraphicsPage::kWidth);
  const auto ySpans = spans(2 * rows, GraphicsPage::kHeight);
  std::vector<BlockCell> cells(static_cast<std::size_t>(cols) * rows);
  for (int cy = 0; cy < rows; ++cy) {
    for (int cx = 0; cx < cols; ++cx) {
      std::array<QuadrantSample, 4> q;
      for (int i = 0; i < 4; ++i) {
        const auto [x0, x1] = xSpans[static_cast<std::size_t>(2 * cx + (i & 1))];
        const auto [y0, y1] = ySpans[static_cast<std::size_t>(2 * cy + (i >> 1))];
        q[static_cast<std::size_t>(i)] = Sample(page, x0, x1, y0, y1);
      }
      BlockCell& cell = cells[static_cast<std::size_t>(cy) * cols + cx];
      if (ShadeCell(q, cell)) continue;
      cell = QuadrantCell({q[0].colour, q[1].colour, q[2].colour, q[3].colour});
    }
  }
  return cells;
}

}  // namespace zelvora
