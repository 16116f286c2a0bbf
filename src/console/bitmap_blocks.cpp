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

// Four pixels at a time: the high bit of each byte of the result is set where the byte of
// `word` (colours 0-15) equals the one of `colours`.
std::uint32_t EqualBytes(std::uint32_t word, std::uint32_t colours) {
  const std::uint32_t t = word ^ colours;
  return ~(((t & 0x7f7f7f7fu) + 0x7f7f7f7fu) | t) & 0x80808080u;
}

int CountMarked(std::uint32_t marks) {
  return static_cast<int>(((marks >> 7) * 0x01010101u) >> 24);
}

// The colours of a quadrant when it holds one or two: the first pixel's colour a, the other one
// b (-1 when there is none) and the pixels of colour a; `many` when it holds three or more.
struct QuadrantColours {
  int a = 0;
  int b = -1;
  int countA = 0;
  bool many = false;
};

QuadrantColours ClassifyQuadrant(const std::uint8_t* pixels, int x0, int x1, int y0, int y1) {
  QuadrantColours q;
  q.a = pixels[static_cast<std::size_t>(y0 * GraphicsPage::kWidth + x0)] & 15;
  const std::uint32_t fourA = 0x01010101u * static_cast<std::uint32_t>(q.a);
  std::uint32_t fourB = 0;
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y * GraphicsPage::kWidth);
    int x = x0;
    for (; x + 4 <= x1; x += 4) {
      std::uint32_t word;
      std::memcpy(&word, row + x, sizeof word);
      word &= 0x0f0f0f0fu;
      if (word == fourA) {
        q.countA += 4;
        continue;
      }
      const std::uint32_t isA = EqualBytes(word, fourA);
      if (q.b < 0) {
        const int at = std::countr_zero(~isA & 0x80808080u) / 8;
        q.b = static_cast<int>((word >> (8 * at)) & 15);
        fourB = 0x01010101u * static_cast<std::uint32_t>(q.b);
      }
      if ((isA | EqualBytes(word, fourB)) != 0x80808080u) {
        q.many = true;
        return q;
      }
      q.countA += CountMarked(isA);
    }
    for (; x < x1; ++x) {
      const int c = row[x] & 15;
      if (c == q.a) {
        ++q.countA;
      } else if (q.b < 0) {
        q.b = c;
        fourB = 0x01010101u * static_cast<std::uint32_t>(c);
      } else if (c != q.b) {
        q.many = true;
        return q;
      }
    }
  }
  return q;
}

// Most quadrants of a graph hold one colour, and most others two; those are told apart four
// pixels at a time, and only quadrants of three or more colours are counted colour by colour.
QuadrantSample Sample(const GraphicsPage& page, int x0, int x1, int y0, int y1) {
  QuadrantSample s;
  const std::uint8_t* pixels = page.Pixels().data();
  s.total = (x1 - x0) * (y1 - y0);
  const QuadrantColours q = ClassifyQuadrant(pixels, x0, x1, y0, y1);
  if (!q.many) {
    // One or two colours: the more frequent one other than black, the lower colour on a tie.
    const int nb = s.total - q.countA;
    const bool aCounts = q.a != 0 && q.countA > 0, bCounts = q.b > 0 && nb > 0;
    s.coloured = (aCounts ? q.countA : 0) + (bCounts ? nb : 0);
    if (aCounts && (!bCounts || q.countA > nb || (q.countA == nb && q.a < q.b))) {
      s.colour = q.a;
      s.colourCount = q.countA;
    } else if (bCounts) {
      s.colour = q.b;
      s.colourCount = nb;
    }
    return s;
  }
  std::array<int, 16> counts{};
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y * GraphicsPage::kWidth);
    for (int x = x0; x < x1; ++x) ++counts[row[x] & 15];
  }
  for (int c = 1; c < 16; ++c) {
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
  std::vector<BlockCell> cells(static_cast<std::size_t>(cols * rows));
  for (int cy = 0; cy < rows; ++cy) {
    for (int cx = 0; cx < cols; ++cx) {
      std::array<QuadrantSample, 4> q;
      for (int i = 0; i < 4; ++i) {
        const auto [x0, x1] = xSpans[static_cast<std::size_t>(2 * cx + (i & 1))];
        const auto [y0, y1] = ySpans[static_cast<std::size_t>(2 * cy + (i >> 1))];
        q[static_cast<std::size_t>(i)] = Sample(page, x0, x1, y0, y1);
      }
      BlockCell& cell = cells[static_cast<std::size_t>(cy * cols + cx)];
      if (ShadeCell(q, cell)) continue;
      cell = QuadrantCell({q[0].colour, q[1].colour, q[2].colour, q[3].colour});
    }
  }
  return cells;
}

}  // namespace zelvora
