#include "console/graphics_page.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "console/font_8x8.h"

namespace zelvora {
namespace {

// Coordinates are limited to ±2^61 so that every product below fits in 128 bits; a line whose end
// lies that far off the page is indistinguishable on the page from the true one.
constexpr long long kFar = 1LL << 61;
using Int128 = __int128;

long long Limit(long long v) {
  return std::clamp(v, -kFar, kFar);
}

// Offset along the minor axis of step i of a line of n steps that moves m along that axis: i × m /
// n rounded to the nearest whole number, halves away from the start.
long long MinorOffset(long long i, long long m, long long n) {
  return static_cast<long long>((Int128{2} * i * m + n) / (Int128{2} * n));
}

// The first step in [lo, hi] whose minor offset is at least target (hi + 1 when none is).
long long FirstStepReaching(long long target, long long lo, long long hi, long long m,
                            long long n) {
  while (lo <= hi) {
    const long long mid = lo + (hi - lo) / 2;
    if (MinorOffset(mid, m, n) >= target) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  return lo;
}

}  // namespace

GraphicsPage::GraphicsPage()
    : pixels_(static_cast<std::size_t>(kWidth) * kHeight, 0),
      kinds_(pixels_.size(), PixelKind::kPlain) {}

void GraphicsPage::Clear(int colour) {
  pixels_.assign(pixels_.size(), static_cast<std::uint8_t>(colour & 15));
  kinds_.assign(kinds_.size(), PixelKind::kPlain);
  texts_.clear();
  ++generation_;
}

int GraphicsPage::Pixel(long long x, long long y) const {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
  return pixels_[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
}

void GraphicsPage::SetPixel(long long x, long long y, int colour) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  Put(x, y, colour, PixelKind::kPlain);
  ++generation_;
}

// The line is stepped along its major axis, one pixel a step, the minor coordinate rounded from
// the exact line. Only the steps whose pixel lies on the page are visited: the range of steps is
// computed directly for the major axis and by bisection for the minor one, so the cost does not
// depend on how far off the page the end points lie. The pattern still counts from the first
// end point.
void GraphicsPage::Line(long long x1, long long y1, long long x2, long long y2, int colour,
                        std::uint16_t pattern) {
  x1 = Limit(x1), y1 = Limit(y1), x2 = Limit(x2), y2 = Limit(y2);
  const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
  const long long a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
  const long long da = xMajor ? x2 - x1 : y2 - y1, db = xMajor ? y2 - y1 : x2 - x1;
  const long long aSize = xMajor ? kWidth : kHeight, bSize = xMajor ? kHeight : kWidth;
  const long long n = std::llabs(da), m = std::llabs(db);
  const int sa = da < 0 ? -1 : 1, sb = db < 0 ? -1 : 1;

  // Steps whose major coordinate a1 + sa × i lies in [0, aSize - 1].
  long long first = sa > 0 ? -a1 : a1 - (aSize - 1);
  long long last = sa > 0 ? aSize - 1 - a1 : a1;
  first = std::max(first, 0LL);
  last = std::min(last, n);
  if (first > last) return;

  // Steps whose minor coordinate b1 + sb × offset lies in [0, bSize - 1].
  const long long offLo = sb > 0 ? -b1 : b1 - (bSize - 1);
  const long long offHi = sb > 0 ? bSize - 1 - b1 : b1;
  const bool minorInside = offLo <= 0 && offHi >= m;  // both ends inside: nothing to clip
  if (n == 0) {
    if (offLo > 0 || offHi < 0) return;
  } else if (!minorInside) {
    first = FirstStepReaching(offLo, first, last, m, n);
    last = FirstStepReaching(offHi + 1, first, last, m, n) - 1;
  }

  // The minor offset (2 i m + n) div 2n, carried from step to step: quotient and remainder grow
  // by 2m a step, less than one 2n (m <= n), and all stays below 2^64 as |m|, |n| <= 2^62.
  const unsigned long long twoN = 2 * static_cast<unsigned long long>(n);
  const unsigned long long twoM = 2 * static_cast<unsigned long long>(m);
  long long off = 0;
  unsigned long long rest = 0;
  if (n > 0) {
    const Int128 start = Int128{2} * first * m + n;
    off = static_cast<long long>(start / twoN);
    rest = static_cast<unsigned long long>(start % twoN);
  }
  const PixelKind kind = pattern == 0xFFFF ? PixelKind::kPlain : PixelKind::kPatterned;
  for (long long i = first; i <= last; ++i) {
    if (i > first && n > 0) {
      rest += twoM;
      if (rest >= twoN) {
        rest -= twoN;
        ++off;
      }
    }
    if (((pattern >> (15 - i % 16)) & 1) == 0) continue;
    const long long a = a1 + sa * i, b = b1 + sb * off;
    Put(xMajor ? a : b, xMajor ? b : a, colour, kind);
  }
  ++generation_;
}

void GraphicsPage::Rect(long long x1, long long y1, long long x2, long long y2, int colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x2, y1, x2, y2, colour);
  Line(x2, y2, x1, y2, colour);
  Line(x1, y2, x1, y1, colour);
}

namespace {

// The pixels one fill has painted, marked with that fill's number, so that the marks need not be
// cleared before each fill: only when the numbers wrap round.
struct FillMarks {
  std::vector<std::uint8_t> marks;
  std::uint8_t current = 0;

  std::uint8_t Next(std::size_t size) {
    if (marks.size() != size || current == 255) {
      marks.assign(size, 0);
      current = 0;
    }
    return ++current;
  }
};

// Eight bytes at once: the fill spends its time scanning rows that are wholly filled or wholly
// open.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

std::uint64_t Load8(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Whether any of the eight bytes of v is zero.
bool AnyZeroByte(std::uint64_t v) {
  return ((v - kOnes) & ~v & kHighs) != 0;
}

// The fill's view of one row: a pixel is open when this fill has not painted it and it is not
// of the border colour.
struct FillRow {
  std::uint8_t* seen;
  std::uint8_t* pixels;
  std::uint8_t mark;
  std::uint8_t border;

  bool Open(int px) const { return seen[px] != mark && pixels[px] != border; }
  // Eight pixels from px all open, or all painted by this fill.
  bool AllOpen8(int px) const {
    return !AnyZeroByte(Load8(seen + px) ^ (kOnes * mark)) &&
           !AnyZeroByte(Load8(pixels + px) ^ (kOnes * border));
  }
  bool AllSeen8(int px) const { return Load8(seen + px) == kOnes * mark; }
};

}  // namespace

// A scanline fill with an explicit stack. Reachability is decided on the page as it was before
// the fill: painted pixels are marked as visited and never looked at again, so a tile colour
// that equals the border colour or the old colour neither stops nor loops the fill.
void GraphicsPage::FloodFill(long long x, long long y, const FillTile& tile, int borderColour) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  const auto border = static_cast<std::uint8_t>(borderColour & 15);
  if (Pixel(x, y) == border) return;

  thread_local FillMarks fillMarks;
  const std::uint8_t mark = fillMarks.Next(pixels_.size());
  const auto rowAt = [&](int py) {
    const std::size_t offset = static_cast<std::size_t>(py) * kWidth;
    return FillRow{fillMarks.marks.data() + offset, pixels_.data() + offset, mark, border};
  };

  std::vector<std::pair<int, int>> stack;
  stack.emplace_back(static_cast<int>(x), static_cast<int>(y));
  while (!stack.empty()) {
    const auto [sx, sy] = stack.back();
    stack.pop_back();
    const FillRow row = rowAt(sy);
    if (!row.Open(sx)) continue;
    int left = sx, right = sx;
    while (left >= 8 && row.AllOpen8(left - 8)) left -= 8;
    while (left > 0 && row.Open(left - 1)) --left;
    while (right + 8 < kWidth && row.AllOpen8(right + 1)) right += 8;
    while (right < kWidth - 1 && row.Open(right + 1)) ++right;

    // The tile row repeated, so that any eight pixels are one copy from it.
    const auto& tileRow = tile[static_cast<std::size_t>(sy % 8)];
    std::uint8_t pattern[16];
    for (int i = 0; i < 16; ++i) pattern[i] = tileRow[static_cast<std::size_t>(i % 8)] & 15;
    std::memset(row.seen + left, mark, static_cast<std::size_t>(right - left + 1));
    std::fill_n(kinds_.begin() + static_cast<std::ptrdiff_t>(sy) * kWidth + left, right - left + 1,
                PixelKind::kFill);
    int px = left;
    for (; px + 8 <= right + 1; px += 8) std::memcpy(row.pixels + px, pattern + px % 8, 8);
    for (; px <= right; ++px) row.pixels[px] = pattern[px % 8];

    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kHeight) continue;
      const FillRow next = rowAt(ny);
      bool inRun = false;
      for (int nx = left; nx <= right;) {
        if (nx + 8 <= right + 1) {
          if (next.AllSeen8(nx)) {
            inRun = false;
            nx += 8;
            continue;
          }
          if (inRun && next.AllOpen8(nx)) {
            nx += 8;
            continue;
          }
        }
        const bool open = next.Open(nx);
        if (open && !inRun) stack.emplace_back(nx, ny);
        inRun = open;
        ++nx;
      }
    }
  }
  ++generation_;
}

void GraphicsPage::Text(int row, int col, std::string_view cp437, int colour) {
  constexpr int kRows = kHeight / 8, kCols = kWidth / 8;
  if (row < 1 || row > kRows) return;
  texts_.push_back({row, col, std::string(cp437), colour & 15});
  const int top = 8 * (row - 1);
  for (std::size_t k = 0; k < cp437.size(); ++k) {
    const long long c = col + static_cast<long long>(k);
    if (c < 1) continue;
    if (c > kCols) break;
    const Glyph8x8& glyph = GlyphOf(static_cast<unsigned char>(cp437[k]));
    const int left = 8 * static_cast<int>(c - 1);
    for (int gy = 0; gy < 8; ++gy) {
      for (int gx = 0; gx < 8; ++gx) {
        const bool on = (glyph[gy] >> (7 - gx)) & 1;
        Put(left + gx, top + gy, on ? colour : 0, PixelKind::kPlain);
      }
    }
  }
  ++generation_;
}

const std::array<Rgb, 16>& PcPalette() {
  static const std::array<Rgb, 16> palette = {{{0, 0, 0},
                                               {0, 0, 170},
                                               {0, 170, 0},
                                               {0, 170, 170},
                                               {170, 0, 0},
                                               {170, 0, 170},
                                               {170, 85, 0},
                                               {170, 170, 170},
                                               {85, 85, 85},
                                               {85, 85, 255},
                                               {85, 255, 85},
                                               {85, 255, 255},
                                               {255, 85, 85},
                                               {255, 85, 255},
                                               {255, 255, 85},
                                               {255, 255, 255}}};
  return palette;
}

}  // namespace zelvora
