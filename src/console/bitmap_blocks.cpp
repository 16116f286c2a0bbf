#include "console/bitmap_blocks.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "console/block_cell_memo.h"
#include "console/block_pixels.h"
#include "console/block_quadrants.h"
#include "console/block_texts.h"

namespace zelvora {
namespace {

constexpr char32_t kLightShade = U'\u2591';
constexpr char32_t kMediumShade = U'\u2592';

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
bool FillShade(const GraphicsPage& page, const TextCells& texts,
               const std::array<QuadrantSample, 4>& q, int x0, int x1, int y0, int y1,
               BlockCell& cell) {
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
        const std::uint8_t v = VisiblePixel(page, texts, x, y);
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

// The drawing's working memory, kept between drawings: the pixel spans of the quadrant columns
// and rows, the visible values of one band of page rows (a cell row's) and its two quadrant
// rows, the cells of more than one value in it, and the cells drawn so far. Working band by band
// keeps what is read again in the first-level cache and touches each page pixel once.
struct Scratch {
  std::vector<PixelSpan> x, y;
  std::vector<std::uint8_t> band;
  std::array<QuadrantRowSampler, 2> rows;
  OneValues cellOne;
  int bandRows = 0;
  // The cells of the row drawn after their quadrants are counted.
  struct MixedCell {
    int cx;
    bool again;  // the same as the cell with the same pattern bits before it
    std::array<QuadrantValues, 4> values;
  };
  std::vector<MixedCell> mixed;
  // The cell of one value v in an even (2v) or odd (2v + 1) column, once drawn.
  std::array<BlockCell, 128> ofOneValue;
  std::array<bool, 128> ofOneValueKnown;
  CellMemo memo;
  // The last cell kept, for the next is often the same.
  CellMemo::Key lastKey{};
  BlockCell lastCell;
};

// Whether the patterned pixels of quadrant i (0 top left, 3 bottom right) of a cell in column cx
// count: every second part of the drawing's own grid, quadrants or half cells along the rows.
bool PatternShows(int i, int cx, BlockGlyphs glyphs) {
  const int qx = i & 1, qy = i >> 1;
  return glyphs == BlockGlyphs::kQuadrants ? (qx + qy) % 2 == 0 : (cx + qy) % 2 == 0;
}

void AddValues(const QuadrantValues& v, const QuadrantRowSampler& row, PixelSpan span,
               bool patternShows, QuadrantSample& s) {
  s.total = (span.end - span.start) * row.N();
  if (!v.many) {
    s.Add(v.a, v.na, patternShows);
    s.Add(v.b, v.nb, patternShows);
    return;
  }
  std::array<int, 64> counts;
  for (std::uint64_t rest = CountValues(row.Rows(), row.N(), span.start, span.end, counts);
       rest != 0; rest &= rest - 1) {
    const int value = std::countr_zero(rest);
    s.Add(value, counts[static_cast<std::size_t>(value)], patternShows);
  }
}

BlockCell DrawNewCell(const GraphicsPage& page, const TextCells& texts, const Scratch& scratch,
                      const std::array<QuadrantValues, 4>& values, int cx, int cy,
                      BlockGlyphs glyphs) {
  std::array<QuadrantSample, 4> q;
  for (int i = 0; i < 4; ++i) {
    const auto at = static_cast<std::size_t>(i);
    AddValues(values[at], scratch.rows[at >> 1],
              scratch.x[static_cast<std::size_t>(2 * cx + (i & 1))], PatternShows(i, cx, glyphs),
              q[at]);
  }
  BlockCell cell;
  if (ShadeCell(q, cell)) return cell;
  // A line anywhere in the cell wins over a fill: the fill's quadrants show black.
  const bool lines = q[0].HasLines() || q[1].HasLines() || q[2].HasLines() || q[3].HasLines();
  if (!lines) {
    const int x0 = scratch.x[static_cast<std::size_t>(2 * cx)].start;
    const int x1 = scratch.x[static_cast<std::size_t>(2 * cx + 1)].end;
    const int y0 = scratch.y[static_cast<std::size_t>(2 * cy)].start;
    const int y1 = scratch.y[static_cast<std::size_t>(2 * cy + 1)].end;
    if (FillShade(page, texts, q, x0, x1, y0, y1, cell)) return cell;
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

// The memo's key of a cell in column cx.
CellMemo::Key KeyOf(const std::array<QuadrantValues, 4>& values, int cx, BlockGlyphs glyphs) {
  std::array<std::uint32_t, 4> codes;
  for (int i = 0; i < 4; ++i) {
    const auto at = static_cast<std::size_t>(i);
    codes[at] = CellMemo::QuadrantCode(values[at]);
    if (codes[at] != 0 && PatternShows(i, cx, glyphs)) codes[at] |= CellMemo::kPatternShows;
  }
  return {codes[0] | std::uint64_t{codes[1]} << 32, codes[2] | std::uint64_t{codes[3]} << 32};
}

// A cell of more than one value: the cell before it again, one kept in the memo, or drawn anew.
BlockCell DrawMixedCell(const GraphicsPage& page, const TextCells& texts, Scratch& scratch,
                        const std::array<QuadrantValues, 4>& values, int cx, int cy,
                        BlockGlyphs glyphs) {
  const CellMemo::Key key = KeyOf(values, cx, glyphs);
  const bool keep = CellMemo::Keepable(key);
  if (keep) {
    if (key == scratch.lastKey) return scratch.lastCell;
    if (const BlockCell* kept = scratch.memo.Find(key)) return *kept;
  }
  const BlockCell cell = DrawNewCell(page, texts, scratch, values, cx, cy, glyphs);
  if (keep) {
    scratch.memo.Keep(key, cell);
    scratch.lastKey = key;
    scratch.lastCell = cell;
  }
  return cell;
}

// A cell all of value v (other than a black fill, whose cell depends on the pixels around it):
// it depends on v and on which quadrants' patterned pixels count alone, so it is drawn once.
BlockCell DrawOneValueCell(const GraphicsPage& page, const TextCells& texts, Scratch& scratch,
                           std::uint8_t v, int cx, int cy, BlockGlyphs glyphs) {
  const std::size_t at = 2 * std::size_t{v} + static_cast<std::size_t>(cx % 2);
  if (!scratch.ofOneValueKnown[at]) {
    std::array<QuadrantValues, 4> values;
    for (int i = 0; i < 4; ++i) {
      const PixelSpan span = scratch.x[static_cast<std::size_t>(2 * cx + (i & 1))];
      const int n = scratch.rows[static_cast<std::size_t>(i >> 1)].N();
      values[static_cast<std::size_t>(i)] = {v, v, false, (span.end - span.start) * n, 0};
    }
    scratch.ofOneValue[at] = DrawNewCell(page, texts, scratch, values, cx, cy, glyphs);
    scratch.ofOneValueKnown[at] = true;
  }
  return scratch.ofOneValue[at];
}

// Whether the cell in column cx has the pixels of the cell `step` columns before it, in quadrants
// as wide: then it is the same cell. Not a cell all of a black fill, which depends on the pixels
// around it.
bool SameAsBefore(const Scratch& scratch, int cx, int step) {
  if (cx < step) return false;
  const auto span = [&](int i) { return scratch.x[static_cast<std::size_t>(i)]; };
  const PixelSpan left = span(2 * cx), right = span(2 * cx + 1);
  const PixelSpan leftBefore = span(2 * (cx - step)), rightBefore = span(2 * (cx - step) + 1);
  if (left.end - left.start != leftBefore.end - leftBefore.start ||
      right.end - right.start != rightBefore.end - rightBefore.start ||
      right.start - left.start != rightBefore.start - leftBefore.start)
    return false;
  const std::uint8_t v = scratch.cellOne[static_cast<std::size_t>(left.start)];
  if (v == kFillBit && RunEnd(scratch.cellOne, left.start, v) >= right.end) return false;
  return SameColumns(scratch.band.data(), scratch.bandRows, left.start, right.end,
                     leftBefore.start);
}

// Draws cell row cy, whose quadrant rows the scratch holds, into `out` (cols cells). First the
// runs of cells of one value; for the others their quadrants' candidates are gathered, counted
// in one pass over the columns that have them, and then the cells drawn.
void DrawCellRow(const GraphicsPage& page, const TextCells& texts, Scratch& scratch, int cols,
                 int cy, BlockGlyphs glyphs, BlockCell* out) {
  OneValueOfBoth(scratch.rows[0].One(), scratch.rows[1].One(), scratch.cellOne);
  scratch.mixed.clear();
  const auto span = [&](int i) { return scratch.x[static_cast<std::size_t>(i)]; };
  // The cells of a hatching repeat along the row at the pattern's period.
  const int step = glyphs == BlockGlyphs::kQuadrants ? 1 : 2;
  for (int cx = 0; cx < cols;) {
    const std::uint8_t v = scratch.cellOne[static_cast<std::size_t>(span(2 * cx).start)];
    if (v != kMixed && v != kFillBit) {
      const int runEnd = RunEnd(scratch.cellOne, span(2 * cx).start, v);
      const int from = cx;
      for (; cx < cols && span(2 * cx + 1).end <= runEnd; ++cx)
        out[cx] = DrawOneValueCell(page, texts, scratch, v, cx, cy, glyphs);
      if (cx > from) continue;
    }
    auto& [column, again, values] = scratch.mixed.emplace_back();
    column = cx;
    again = SameAsBefore(scratch, cx, step);
    for (int i = 0; i < 4 && !again; ++i) {
      const PixelSpan s = span(2 * cx + (i & 1));
      scratch.rows[static_cast<std::size_t>(i >> 1)].Quadrant(s.start, s.end,
                                                              values[static_cast<std::size_t>(i)]);
    }
    ++cx;
  }
  for (QuadrantRowSampler& row : scratch.rows) row.Count();
  for (auto& [cx, again, values] : scratch.mixed) {
    if (again) {
      out[cx] = out[cx - step];
      continue;
    }
    for (int i = 0; i < 4; ++i) {
      const PixelSpan s = span(2 * cx + (i & 1));
      scratch.rows[static_cast<std::size_t>(i >> 1)].Finish(s.start, s.end,
                                                            values[static_cast<std::size_t>(i)]);
    }
    out[cx] = DrawMixedCell(page, texts, scratch, values, cx, cy, glyphs);
  }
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
  const TextCells textCells = CellsOfTexts(texts);
  thread_local Scratch scratch;
  scratch.memo.Clear();
  scratch.lastKey = {};
  scratch.ofOneValueKnown.fill(false);
  SplitIntoSpans(2 * cols, GraphicsPage::kWidth, scratch.x);
  SplitIntoSpans(2 * rows, GraphicsPage::kHeight, scratch.y);
  constexpr auto kWidth = static_cast<std::size_t>(GraphicsPage::kWidth);
  std::vector<BlockCell> cells(static_cast<std::size_t>(cols) * rows);
  for (int cy = 0; cy < rows; ++cy) {
    const PixelSpan top = scratch.y[static_cast<std::size_t>(2 * cy)];
    const PixelSpan bottom = scratch.y[static_cast<std::size_t>(2 * cy + 1)];
    scratch.bandRows = bottom.end - top.start;
    // Room after the rows for word-wide reads.
    scratch.band.resize(static_cast<std::size_t>(scratch.bandRows) * kWidth + 8);
    VisibleRows(page, textCells, top.start, bottom.end, scratch.band.data());
    scratch.rows[0].Start(scratch.band.data(), top.end - top.start);
    scratch.rows[1].Start(
        scratch.band.data() + static_cast<std::size_t>(bottom.start - top.start) * kWidth,
        bottom.end - bottom.start);
    DrawCellRow(page, textCells, scratch, cols, cy, glyphs,
                cells.data() + static_cast<std::size_t>(cy) * cols);
  }
  WriteTexts(texts, cols, rows, cells);
  return cells;
}

}  // namespace zelvora
