#include "console/bitmap_blocks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "console/block_texts.h"

namespace zelvora {
namespace {

constexpr char32_t kLightShade = U'\u2591';
constexpr char32_t kMediumShade = U'\u2592';

// The pixels as the block drawing sees them: the colour in the low four bits, what set it above.
constexpr std::uint8_t kFillBit = 0x10;
constexpr std::uint8_t kPatternBit = 0x20;

// The page's pixels with what set them; the pixels under a text that is still on the page count
// as black, for the text is written as text. Written into one buffer kept for the next drawing:
// a fresh one would cost the page's size in new, zeroed memory every time.
const std::vector<std::uint8_t>& VisiblePixels(const GraphicsPage& page, const TextGrid& texts) {
  const std::vector<std::uint8_t>& pixels = page.Pixels();
  const std::vector<PixelKind>& kinds = page.Kinds();
  thread_local std::vector<std::uint8_t> out;
  out.resize(pixels.size());
  static_assert(static_cast<int>(PixelKind::kFill) == 1 &&
                static_cast<int>(PixelKind::kPatterned) == 2);
  // Sixteen pixels at a time: the fill bit from the kind's low bit, the pattern bit from its high
  // bit where the colour is not black.
  using Bytes = std::uint8_t __attribute__((vector_size(16)));
  const std::size_t n = pixels.size();
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    Bytes v, k;
    std::memcpy(&v, pixels.data() + i, 16);
    std::memcpy(&k, kinds.data() + i, 16);
    v &= 15;
    const Bytes notBlack = reinterpret_cast<Bytes>(v != 0);
    v |= ((k & 1) << 4) | (((k & 2) << 4) & notBlack);
    std::memcpy(out.data() + i, &v, 16);
  }
  for (; i < n; ++i) {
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
// not a fill) and of fills, with a bit for every colour whose count is not 0. Pixels of a
// patterned line count only where `patternShows`: every second quadrant along the line, so that
// a dotted line stays dotted.
struct QuadrantSample {
  // Only the counts of the colours in lineColours and fillColours are set; the others are 0.
  std::array<int, 16> line;
  std::array<int, 16> fill;
  unsigned lineColours = 0;
  unsigned fillColours = 0;
  int total = 0;

  int Line(int c) const { return lineColours >> c & 1 ? line[static_cast<std::size_t>(c)] : 0; }
  int Fill(int c) const { return fillColours >> c & 1 ? fill[static_cast<std::size_t>(c)] : 0; }
  bool HasLines() const { return (lineColours & ~1u) != 0; }
  // The most frequent colour other than black among those in `colours` (the lowest on a tie),
  // else black.
  static int Colour(const std::array<int, 16>& counts, unsigned colours) {
    int best = 0, colour = 0;
    for (unsigned rest = colours & ~1u; rest != 0; rest &= rest - 1) {
      const int c = std::countr_zero(rest);
      if (counts[static_cast<std::size_t>(c)] > best) {
        best = counts[static_cast<std::size_t>(c)];
        colour = c;
      }
    }
    return colour;
  }

  // Adds n pixels of value v.
  void Add(int v, int n, bool patternShows) {
    if (n == 0) return;
    const int c = v & 15;
    if (v & kFillBit) {
      Put(fill, fillColours, c, n);
    } else if (!(v & kPatternBit) || patternShows) {
      Put(line, lineColours, c, n);
    }
  }
  static void Put(std::array<int, 16>& counts, unsigned& colours, int c, int n) {
    if (colours >> c & 1) {
      counts[static_cast<std::size_t>(c)] += n;
    } else {
      counts[static_cast<std::size_t>(c)] = n;
      colours |= 1u << c;
    }
  }
};

// Whether every pixel of [x0, x1) × [y0, y1) has value v, four pixels at a time.
bool AllOf(const std::uint8_t* base, int x0, int x1, int y0, int y1, std::uint8_t v) {
  const std::uint32_t four = 0x01010101u * v;
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* row = base + static_cast<std::size_t>(y) * GraphicsPage::kWidth;
    int x = x0;
    for (; x + 4 <= x1; x += 4) {
      std::uint32_t word;
      std::memcpy(&word, row + x, sizeof word);
      if (word != four) return false;
    }
    for (; x < x1; ++x)
      if (row[x] != v) return false;
  }
  return true;
}

// Samples the quadrant [x0, x1) × [y0, y1) into s, which is empty. Most quadrants of a graph
// hold one pixel value: those are recognised four pixels at a time; of two values one is counted
// and the other has the rest; only the others are counted value by value.
void Sample(const std::vector<std::uint8_t>& pixels, int x0, int x1, int y0, int y1,
            bool patternShows, QuadrantSample& s) {
  const std::uint8_t* base = pixels.data();
  const int total = (x1 - x0) * (y1 - y0);
  s.total = total;
  const std::uint8_t first = base[static_cast<std::size_t>(y0) * GraphicsPage::kWidth + x0];
  const bool uniform = AllOf(base, x0, x1, y0, y1, first);
  if (uniform) {
    s.Add(first, total, patternShows);
    return;
  }
  // The values present, and how many pixels have the first one: of two values, the other has
  // the rest.
  std::uint64_t present = 0;
  int nFirst = 0;
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* row = base + static_cast<std::size_t>(y) * GraphicsPage::kWidth;
    for (int x = x0; x < x1; ++x) {
      present |= std::uint64_t{1} << (row[x] & 63);
      nFirst += row[x] == first;
    }
  }
  const std::uint64_t others = present & ~(std::uint64_t{1} << first);
  if ((others & (others - 1)) == 0) {
    s.Add(first, nFirst, patternShows);
    s.Add(std::countr_zero(others), total - nFirst, patternShows);
    return;
  }
  std::array<int, 64> h{};
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* row = base + static_cast<std::size_t>(y) * GraphicsPage::kWidth;
    for (int x = x0; x < x1; ++x) ++h[row[x] & 63];
  }
  for (std::uint64_t rest = present; rest != 0; rest &= rest - 1) {
    const int v = std::countr_zero(rest);
    s.Add(v, h[static_cast<std::size_t>(v)], patternShows);
  }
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
  const unsigned firstColours = q[0].lineColours | q[0].fillColours;
  for (unsigned rest = firstColours & ~1u; rest != 0; rest &= rest - 1) {
    const auto c = static_cast<std::size_t>(std::countr_zero(rest));
    first[c] = q[0].Line(static_cast<int>(c)) + q[0].Fill(static_cast<int>(c));
  }
  const int colour = QuadrantSample::Colour(first, firstColours);
  if (colour == 0) return false;
  int coloured = 0, total = 0;
  for (const QuadrantSample& s : q) {
    // Any colour but black other than this one, or none at all, and it is no shade.
    if (((s.lineColours | s.fillColours) & ~1u) != 1u << colour) return false;
    const int n = s.Line(colour) + s.Fill(colour);
    if (2 * n > s.total) return false;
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
  unsigned colours = 0;
  int total = 0;
  for (const QuadrantSample& s : q) {
    colours |= s.fillColours;
    total += s.total;
  }
  colours &= ~1u;
  std::array<int, 16> counts{};
  if (colours == 0) {
    int filled = 0;
    for (const QuadrantSample& s : q) filled += s.Fill(0);
    if (filled != total) return false;
    const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    x0 = std::max(cx - 4, 0), x1 = std::min(cx + 4, GraphicsPage::kWidth);
    y0 = std::max(cy - 4, 0), y1 = std::min(cy + 4, GraphicsPage::kHeight);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const std::uint8_t v = pixels[static_cast<std::size_t>(y) * GraphicsPage::kWidth + x];
        if (v & kFillBit) ++counts[v & 15];
      }
    }
    for (int c = 1; c < 16; ++c)
      if (counts[static_cast<std::size_t>(c)] != 0) colours |= 1u << c;
    total = (x1 - x0) * (y1 - y0);
  } else {
    for (const QuadrantSample& s : q)
      for (unsigned rest = colours; rest != 0; rest &= rest - 1) {
        const auto c = static_cast<std::size_t>(std::countr_zero(rest));
        counts[c] += s.Fill(static_cast<int>(c));
      }
  }
  // One colour other than black, covering at most half the pixels.
  if (colours == 0 || (colours & (colours - 1)) != 0) return false;
  const int colour = std::countr_zero(colours);
  const int n = counts[static_cast<std::size_t>(colour)];
  if (2 * n > total) return false;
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
  // The distinct colours in order of appearance, and how often each occurs.
  std::array<int, 4> distinct{}, count{};
  int n = 0;
  for (int c : colours) {
    int i = 0;
    while (i < n && distinct[static_cast<std::size_t>(i)] != c) ++i;
    if (i == n) distinct[static_cast<std::size_t>(n++)] = c;
    ++count[static_cast<std::size_t>(i)];
  }
  // The first is the top left colour unless another occurs more often (then that one, the only
  // one that often); the second the most frequent of the rest, the lower colour on a tie.
  int firstAt = 0;
  for (int i = 1; i < n; ++i)
    if (count[static_cast<std::size_t>(i)] > count[static_cast<std::size_t>(firstAt)]) firstAt = i;
  int secondAt = -1;
  for (int i = 0; i < n; ++i) {
    if (i == firstAt) continue;
    const auto at = static_cast<std::size_t>(i);
    if (secondAt < 0 || count[at] > count[static_cast<std::size_t>(secondAt)] ||
        (count[at] == count[static_cast<std::size_t>(secondAt)] &&
         distinct[at] < distinct[static_cast<std::size_t>(secondAt)]))
      secondAt = i;
  }
  const int first = distinct[static_cast<std::size_t>(firstAt)];
  const int second = secondAt < 0 ? -1 : distinct[static_cast<std::size_t>(secondAt)];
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

// The pixel spans of every quadrant column and row of the window.
struct QuadrantSpans {
  std::vector<std::pair<int, int>> x, y;
};

std::vector<std::pair<int, int>> Spans(int parts, int length) {
  std::vector<std::pair<int, int>> out(static_cast<std::size_t>(parts));
  for (int i = 0; i < parts; ++i) {
    auto& [start, end] = out[static_cast<std::size_t>(i)];
    Span(i, parts, length, start, end);
  }
  return out;
}

BlockCell DrawCell(const std::vector<std::uint8_t>& pixels, int cx, int cy,
                   const QuadrantSpans& spans, BlockGlyphs glyphs) {
  // The quadrants' spans are contiguous: a cell of one pixel value is recognised as a whole.
  const int cellX0 = spans.x[static_cast<std::size_t>(2 * cx)].first;
  const int cellX1 = spans.x[static_cast<std::size_t>(2 * cx + 1)].second;
  const int cellY0 = spans.y[static_cast<std::size_t>(2 * cy)].first;
  const int cellY1 = spans.y[static_cast<std::size_t>(2 * cy + 1)].second;
  const std::uint8_t corner =
      pixels[static_cast<std::size_t>(cellY0) * GraphicsPage::kWidth + cellX0];
  const bool uniform = AllOf(pixels.data(), cellX0, cellX1, cellY0, cellY1, corner);
  std::array<QuadrantSample, 4> q;
  for (int i = 0; i < 4; ++i) {
    const int qx = i & 1, qy = i >> 1;
    const auto [x0, x1] = spans.x[static_cast<std::size_t>(2 * cx + qx)];
    const auto [y0, y1] = spans.y[static_cast<std::size_t>(2 * cy + qy)];
    // Every second part of the drawing's own grid: quadrants, or half cells along the rows.
    const bool patternShows =
        glyphs == BlockGlyphs::kQuadrants ? (qx + qy) % 2 == 0 : (cx + qy) % 2 == 0;
    QuadrantSample& s = q[static_cast<std::size_t>(i)];
    if (uniform) {
      s.total = (x1 - x0) * (y1 - y0);
      s.Add(corner, s.total, patternShows);
    } else {
      Sample(pixels, x0, x1, y0, y1, patternShows, s);
    }
  }
  BlockCell cell;
  if (ShadeCell(q, cell)) return cell;
  // A line anywhere in the cell wins over a fill: the fill's quadrants show black.
  const bool lines = q[0].HasLines() || q[1].HasLines() || q[2].HasLines() || q[3].HasLines();
  if (!lines) {
    const int x0 = spans.x[static_cast<std::size_t>(2 * cx)].first;
    const int x1 = spans.x[static_cast<std::size_t>(2 * cx + 1)].second;
    const int y0 = spans.y[static_cast<std::size_t>(2 * cy)].first;
    const int y1 = spans.y[static_cast<std::size_t>(2 * cy + 1)].second;
    if (FillShade(pixels, q, x0, x1, y0, y1, cell)) return cell;
  }
  std::array<int, 4> colours{};
  for (int i = 0; i < 4; ++i) {
    const QuadrantSample& s = q[static_cast<std::size_t>(i)];
    colours[static_cast<std::size_t>(i)] = lines ? QuadrantSample::Colour(s.line, s.lineColours)
                                                 : QuadrantSample::Colour(s.fill, s.fillColours);
  }
  const TwoColours two = QuadrantColours(colours);
  const char32_t glyph =
      glyphs == BlockGlyphs::kQuadrants ? QuadrantGlyph(two.mask) : HalfBlockGlyph(two.mask);
  return {glyph, two.fg, two.bg};
}

}  // namespace

BlockGlyphs BlockGlyphsFor(std::string_view term) {
  for (std::string_view prefix : {"linux", "cons", "putty", "vt", "ansi", "pcansi"}) {
    if (term.substr(0, prefix.size()) == prefix) return BlockGlyphs::kHalves;
  }
  return BlockGlyphs::kQuadrants;
}

char32_t QuadrantGlyph(int mask) {
  static constexpr std::array<char32_t, 16> kGlyphs = {
      U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
      U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588'};
  return kGlyphs[static_cast<std::size_t>(mask & 15)];
}

char32_t HalfBlockGlyph(int mask) {
  mask &= 15;
  if (mask == 5) return U'\u258C';
  if (mask == 10) return U'\u2590';
  const bool top = (mask & 3) != 0, bottom = (mask & 12) != 0;
  return top && bottom ? U'\u2588' : top ? U'\u2580' : bottom ? U'\u2584' : U' ';
}

std::vector<BlockCell> RenderBlocks(const GraphicsPage& page, int cols, int rows,
                                    BlockGlyphs glyphs) {
  cols = std::max(cols, 1);
  rows = std::max(rows, 1);
  const TextGrid texts = LiveTexts(page);
  const std::vector<std::uint8_t>& pixels = VisiblePixels(page, texts);
  const QuadrantSpans spans{Spans(2 * cols, GraphicsPage::kWidth),
                            Spans(2 * rows, GraphicsPage::kHeight)};
  std::vector<BlockCell> cells(static_cast<std::size_t>(cols) * rows);
  for (int cy = 0; cy < rows; ++cy)
    for (int cx = 0; cx < cols; ++cx)
      cells[static_cast<std::size_t>(cy) * cols + cx] = DrawCell(pixels, cx, cy, spans, glyphs);
  WriteTexts(texts, cols, rows, cells);
  return cells;
}

}  // namespace zelvora
