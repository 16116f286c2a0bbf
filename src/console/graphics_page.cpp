#include "console/graphics_page.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "console/font_8x8.h"
#include "console/page_fill.h"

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
  const auto background = static_cast<std::uint8_t>(colour & 15);
  if (background != clearColour_) {
    pixels_.assign(pixels_.size(), background);
    kinds_.assign(kinds_.size(), PixelKind::kPlain);
    clearColour_ = background;
  } else {
    for (std::size_t y = 0; y < dirtyChunks_.size(); ++y) {
      for (unsigned chunks = dirtyChunks_[y]; chunks != 0; chunks &= chunks - 1) {
        const std::size_t start =
            y * kWidth + 64 * static_cast<std::size_t>(std::countr_zero(chunks));
        std::memset(pixels_.data() + start, background, 64);
        std::memset(kinds_.data() + start, static_cast<int>(PixelKind::kPlain), 64);
      }
    }
  }
  dirtyChunks_.fill(0);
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
    if (first > last) {  // passes by the page: nothing to draw, counted as a change all the same
      ++generation_;
      return;
    }
  }

  // The minor offset (2 i m + n) div 2n, carried from step to step: quotient and remainder grow
  // by 2m a step, less than one 2n (m <= n), and all stays below 2^64 as |m|, |n| <= 2^62.
  const unsigned long long twoN = 2 * static_cast<unsigned long long>(n);
  const unsigned long long twoM = 2 * static_cast<unsigned long long>(m);
  // At step 0, where most lines start, they are 0 and n without a division.
  long long off = 0;
  unsigned long long rest = static_cast<unsigned long long>(n);
  if (first > 0 && first < (1LL << 31) && m < (1LL << 31)) {
    // The lines of a page: 64 bits hold 2 first m + n, and a division of them is far cheaper.
    const unsigned long long start =
        2 * static_cast<unsigned long long>(first * m) + static_cast<unsigned long long>(n);
    off = static_cast<long long>(start / twoN);
    rest = start % twoN;
  } else if (first > 0) {
    const Int128 start = Int128{2} * first * m + n;
    off = static_cast<long long>(start / twoN);
    rest = static_cast<unsigned long long>(start % twoN);
  }
  // Every step moves the pixel index one along the major axis, and one along the minor axis
  // when the offset grows; the pixels stay on the page, and the box from the first to the last
  // pixel holds them all.
  const long long majorStride = xMajor ? sa : sa * kWidth;
  const long long minorStride = xMajor ? sb * kWidth : sb;
  const long long aFirst = a1 + sa * first, bFirst = b1 + sb * off;
  long long index = xMajor ? bFirst * kWidth + aFirst : aFirst * kWidth + bFirst;
  std::uint8_t* const pixels = pixels_.data();
  PixelKind* const kinds = kinds_.data();
  const auto value = static_cast<std::uint8_t>(colour & 15);
  const PixelKind kind = pattern == 0xFFFF ? PixelKind::kPlain : PixelKind::kPatterned;
  for (long long i = first;; ++i) {
    if ((pattern >> (15 - (i & 15))) & 1) {
      pixels[index] = value;
      kinds[index] = kind;
    }
    if (i == last) break;
    // Without a branch: whether the offset grows follows no pattern a processor could predict.
    rest += twoM;
    const bool grows = rest >= twoN;
    rest -= grows ? twoN : 0;
    off += grows;
    index += majorStride + (grows ? minorStride : 0);
  }
  const long long aLast = a1 + sa * last, bLast = b1 + sb * off;
  const long long xFirst = xMajor ? aFirst : bFirst, xLast = xMajor ? aLast : bLast;
  const long long yFirst = xMajor ? bFirst : aFirst, yLast = xMajor ? bLast : aLast;
  const auto xLo = static_cast<int>(std::min(xFirst, xLast));
  const auto xHi = static_cast<int>(std::max(xFirst, xLast));
  for (long long y = std::min(yFirst, yLast); y <= std::max(yFirst, yLast); ++y) {
    MarkDirty(static_cast<int>(y), xLo, xHi);
  }
  ++generation_;
}

void GraphicsPage::Rect(long long x1, long long y1, long long x2, long long y2, int colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x2, y1, x2, y2, colour);
  Line(x2, y2, x1, y2, colour);
  Line(x1, y2, x1, y1, colour);
}

void GraphicsPage::FloodFill(long long x, long long y, const FillTile& tile, int borderColour) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  const auto border = static_cast<std::uint8_t>(borderColour & 15);
  if (Pixel(x, y) == border) return;
  FillArea({pixels_.data(), kinds_.data(), dirtyChunks_.data()}, static_cast<int>(x),
           static_cast<int>(y), tile, border);
  ++generation_;
}

// Each glyph row is written as one 8-byte word: kGlyphRowMasks holds the pixels in the memory
// order of a little-endian machine.
void GraphicsPage::Text(int row, int col, std::string_view cp437, int colour) {
  static_assert(std::endian::native == std::endian::little, "glyph rows are written as words");
  constexpr int kRows = kHeight / 8, kCols = kWidth / 8;
  if (row < 1 || row > kRows) return;
  texts_.push_back({row, col, std::string(cp437), colour & 15});
  const int top = 8 * (row - 1);
  const std::uint64_t ink = 0x0101010101010101ULL * static_cast<std::uint64_t>(colour & 15);
  // The characters that land in columns 1 to 80.
  const long long first = std::max(0LL, 1LL - col);
  const long long end = std::min(static_cast<long long>(cp437.size()), kCols + 1LL - col);
  for (long long k = first; k < end; ++k) {
    const Glyph8x8& glyph = GlyphOf(static_cast<unsigned char>(cp437[static_cast<std::size_t>(k)]));
    const int left = 8 * static_cast<int>(col + k - 1);
    for (int gy = 0; gy < 8; ++gy) {
      const std::size_t start = static_cast<std::size_t>(top + gy) * kWidth + left;
      const std::uint64_t bytes = kGlyphRowMasks[glyph[static_cast<std::size_t>(gy)]] & ink;
      std::memcpy(pixels_.data() + start, &bytes, 8);
      std::memset(kinds_.data() + start, static_cast<int>(PixelKind::kPlain), 8);
      MarkDirty(top + gy, left, left + 7);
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
