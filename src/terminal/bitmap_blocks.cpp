#include "terminal/internal/bitmap_blocks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "terminal/internal/block_texts.h"

namespace zelvora {
namespace {

constexpr char32_t kLightShade = U'\u2591';
constexpr char32_t kMediumShade = U'\u2592';
constexpr char32_t kFullBlock = U'\u2588';

// The pixels as the drawing sees them: the colour in the low four bits, what set it above.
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

using Counts = std::array<int, 16>;

// The most frequent colour other than black (the lowest on a tie), else black.
int MostFrequent(const Counts& counts) {
  int best = 0, colour = 0;
  for (int c = 1; c < 16; ++c) {
    if (counts[static_cast<std::size_t>(c)] > best) {
      best = counts[static_cast<std::size_t>(c)];
      colour = c;
    }
  }
  return colour;
}

// How many pixels of the counts are of a colour other than black.
int Coloured(const Counts& counts) {
  int n = 0;
  for (int c = 1; c < 16; ++c) n += counts[static_cast<std::size_t>(c)];
  return n;
}

Counts Sum(const Counts& a, const Counts& b) {
  Counts sum;
  for (std::size_t c = 0; c < 16; ++c) sum[c] = a[c] + b[c];
  return sum;
}

// What the page holds under one quadrant: pixel counts by colour, of lines (everything that is
// not a fill) and of fills. Pixels of a patterned line count only where `patternShows`: every
// second part of the drawing's grid along the line, so that a dotted line stays dotted.
struct QuadrantSample {
  Counts line{};
  Counts fill{};
  int total = 0;
};

// The page pixel span [start, end) of part i of n equal parts of length pixels, each at least a
// pixel wide.
std::pair<int, int> Span(int i, int n, int length) {
  const int start = std::min(static_cast<int>(static_cast<long long>(i) * length / n), length - 1);
  const int end = static_cast<int>(static_cast<long long>(i + 1) * length / n);
  return {start, std::max(end, start + 1)};
}

// A rectangle of page pixels, [x0, x1) × [y0, y1).
struct PixelBox {
  int x0, x1, y0, y1;
};

QuadrantSample Sample(const std::vector<std::uint8_t>& pixels, const PixelBox& box,
                      bool patternShows) {
  QuadrantSample s;
  for (int y = box.y0; y < box.y1; ++y) {
    const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * GraphicsPage::kWidth;
    for (int x = box.x0; x < box.x1; ++x) {
      const std::uint8_t v = row[x];
      if (v & kFillBit) {
        ++s.fill[v & 15];
      } else if (!(v & kPatternBit) || patternShows) {
        ++s.line[v & 15];
      }
    }
  }
  s.total = (box.x1 - box.x0) * (box.y1 - box.y0);
  return s;
}

int DistanceSquared(int a, int b) {
  const Rgb& p = PcPalette()[static_cast<std::size_t>(a)];
  const Rgb& q = PcPalette()[static_cast<std::size_t>(b)];
  const int dr = p.r - q.r, dg = p.g - q.g, db = p.b - q.b;
  return dr * dr + dg * dg + db * db;
}

// A hatching of one colour covering n of total pixels, in cell (cx, cy). In full blocks the
// shades: light below 45 %, else medium. In quadrants a pattern of whole quadrants instead, for
// the terminals on VTE and alacritty draw the shades as flat blends of the colour with black,
// which hides the hatching: a light one as one quadrant a cell, top left and bottom right by
// turns, so that the cells join into diagonal lines over a quarter of the area (the page's
// hatching covers a quarter too); a denser one as the checkerboard of two quadrants.
BlockCell Hatch(BlockGlyphs glyphs, int cx, int cy, int colour, int n, int total) {
  const bool light = 20 * n < 9 * total;
  if (glyphs == BlockGlyphs::kFullBlocks) return {light ? kLightShade : kMediumShade, colour, 0};
  constexpr int kTopLeft = 1, kBottomRight = 8;
  if (!light) return {QuadrantGlyph(kTopLeft | kBottomRight), colour, 0};
  return {QuadrantGlyph((cx + cy) % 2 == 0 ? kTopLeft : kBottomRight), colour, 0};
}

// Where a cell shows a hatching: its colour and the share of the pixels it covers.
struct HatchShare {
  int colour = 0;
  int n = 0;
  int total = 1;
};

// A thin pattern of one colour over all four quadrants (at most half of each one's pixels): a
// hatching.
bool ShadeCell(const std::array<QuadrantSample, 4>& q, HatchShare& hatch) {
  const int colour = MostFrequent(Sum(q[0].line, q[0].fill));
  if (colour == 0) return false;
  int coloured = 0, total = 0;
  for (const QuadrantSample& s : q) {
    const Counts counts = Sum(s.line, s.fill);
    const int n = Coloured(counts);
    if (n != counts[static_cast<std::size_t>(colour)] || n == 0 || 2 * n > s.total) return false;
    coloured += n;
    total += s.total;
  }
  hatch = {colour, coloured, total};
  return true;
}

// A thin fill of one colour, at most half the cell's pixels, however it falls on the quadrants
// (a narrow cell may hold a hatching's column in one quadrant only): a hatching. A cell narrower
// than the hatching's spacing may hold none of its coloured pixels: when all its pixels belong to a
// fill, the colour and the share come from the 8 × 8 pixels around the cell's centre.
bool FillShade(const std::vector<std::uint8_t>& pixels, const std::array<QuadrantSample, 4>& q,
               const PixelBox& box, HatchShare& hatch) {
  Counts counts{};
  int total = 0, filled = 0;
  for (const QuadrantSample& s : q) {
    counts = Sum(counts, s.fill);
    for (int n : s.fill) filled += n;
    total += s.total;
  }
  if (Coloured(counts) == 0) {
    if (filled != total) return false;
    const int cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    const int x0 = std::max(cx - 4, 0), x1 = std::min(cx + 4, GraphicsPage::kWidth);
    const int y0 = std::max(cy - 4, 0), y1 = std::min(cy + 4, GraphicsPage::kHeight);
    counts.fill(0);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const std::uint8_t v = pixels[static_cast<std::size_t>(y) * GraphicsPage::kWidth + x];
        if (v & kFillBit) ++counts[v & 15];
      }
    }
    total = (x1 - x0) * (y1 - y0);
  }
  const int colour = MostFrequent(counts);
  const int n = Coloured(counts);
  if (colour == 0 || n != counts[static_cast<std::size_t>(colour)] || 2 * n > total) return false;
  hatch = {colour, n, total};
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
  Counts counts{};
  for (int c : colours) ++counts[static_cast<std::size_t>(c)];
  // The top left colour unless another occurs more often; then the most frequent of the rest,
  // the lower colour on a tie.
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

// Whether the patterned pixels of quadrant (qx, qy) of cell (cx, cy) count: every second part of
// the drawing's own grid, quadrants, or whole cells where a cell shows one colour.
bool PatternShows(BlockGlyphs glyphs, int cx, int cy, int qx, int qy) {
  return glyphs == BlockGlyphs::kQuadrants ? (qx + qy) % 2 == 0 : (cx + cy) % 2 == 0;
}

// The cell in full blocks: a line anywhere in it fills it with the line's colour; a fill shows
// in the colour of most of its quadrants.
BlockCell FullBlockCell(const TwoColours& two, bool lines) {
  const int colour = lines || std::popcount(static_cast<unsigned>(two.mask)) >= 2 ? two.fg : two.bg;
  return colour == 0 ? BlockCell{} : BlockCell{kFullBlock, colour, 0};
}

BlockCell DrawCell(const std::vector<std::uint8_t>& pixels, int cx, int cy, int cols, int rows,
                   BlockGlyphs glyphs) {
  const auto [x0, xm] = Span(2 * cx, 2 * cols, GraphicsPage::kWidth);
  const auto [xm1, x1] = Span(2 * cx + 1, 2 * cols, GraphicsPage::kWidth);
  const auto [y0, ym] = Span(2 * cy, 2 * rows, GraphicsPage::kHeight);
  const auto [ym1, y1] = Span(2 * cy + 1, 2 * rows, GraphicsPage::kHeight);
  std::array<QuadrantSample, 4> q;
  for (int i = 0; i < 4; ++i) {
    const int qx = i & 1, qy = i >> 1;
    const PixelBox box = {qx ? xm1 : x0, qx ? x1 : xm, qy ? ym1 : y0, qy ? y1 : ym};
    q[static_cast<std::size_t>(i)] = Sample(pixels, box, PatternShows(glyphs, cx, cy, qx, qy));
  }
  HatchShare hatch;
  if (ShadeCell(q, hatch)) return Hatch(glyphs, cx, cy, hatch.colour, hatch.n, hatch.total);
  // A line anywhere in the cell wins over a fill: the fill's quadrants show black.
  bool lines = false;
  for (const QuadrantSample& s : q) lines = lines || Coloured(s.line) > 0;
  if (!lines && FillShade(pixels, q, {x0, x1, y0, y1}, hatch))
    return Hatch(glyphs, cx, cy, hatch.colour, hatch.n, hatch.total);
  std::array<int, 4> colours{};
  for (std::size_t i = 0; i < 4; ++i) colours[i] = MostFrequent(lines ? q[i].line : q[i].fill);
  const TwoColours two = QuadrantColours(colours);
  if (glyphs == BlockGlyphs::kFullBlocks) return FullBlockCell(two, lines);
  return {QuadrantGlyph(two.mask), two.fg, two.bg};
}

}  // namespace

BlockGlyphs BlockGlyphsFor(std::string_view term) {
  // "vt" and a digit: vt100, vt220 and the like, not GNOME's vte.
  const bool vt = term.size() > 2 && term.substr(0, 2) == "vt" && term[2] >= '0' && term[2] <= '9';
  for (std::string_view prefix : {"linux", "cons", "putty", "ansi", "pcansi"}) {
    if (term.substr(0, prefix.size()) == prefix) return BlockGlyphs::kFullBlocks;
  }
  return vt ? BlockGlyphs::kFullBlocks : BlockGlyphs::kQuadrants;
}

char32_t QuadrantGlyph(int mask) {
  static constexpr std::array<char32_t, 16> kGlyphs = {
      U' ',      U'\u2598', U'\u259D', U'\u2580', U'\u2596', U'\u258C', U'\u259E', U'\u259B',
      U'\u2597', U'\u259A', U'\u2590', U'\u259C', U'\u2584', U'\u2599', U'\u259F', U'\u2588'};
  return kGlyphs[static_cast<std::size_t>(mask & 15)];
}

std::vector<BlockCell> RenderBlocks(const GraphicsPage& page, int cols, int rows,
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

}  // namespace zelvora
