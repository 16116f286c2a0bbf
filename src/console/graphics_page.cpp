#include "console/graphics_page.h"

#include <algorithm>
#include <cstdlib>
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
// computed directly for the major axis and by bisection for the minor one, so that a line to an
// end point far off the page ends at once. The pattern still counts from the first end point.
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
  long long first = std::max(sa > 0 ? -a1 : a1 - (aSize - 1), 0LL);
  long long last = std::min(sa > 0 ? aSize - 1 - a1 : a1, n);
  if (first > last) return;
  // Steps whose minor coordinate b1 + sb × offset lies in [0, bSize - 1].
  const long long offLo = sb > 0 ? -b1 : b1 - (bSize - 1);
  const long long offHi = sb > 0 ? bSize - 1 - b1 : b1;
  if (n == 0) {
    if (offLo > 0 || offHi < 0) return;
  } else {
    first = FirstStepReaching(offLo, first, last, m, n);
    last = FirstStepReaching(offHi + 1, first, last, m, n) - 1;
  }
  const PixelKind kind = pattern == 0xFFFF ? PixelKind::kPlain : PixelKind::kPatterned;
  for (long long i = first; i <= last; ++i) {
    if (((pattern >> (15 - i % 16)) & 1) == 0) continue;
    const long long a = a1 + sa * i, b = b1 + sb * (n == 0 ? 0 : MinorOffset(i, m, n));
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

// A scanline fill with a stack of seeds: each seed's row is filled as far as it is open to
// either side, and the start of every open run above and below becomes a seed. A pixel is open
// when it is not of the border colour and not yet painted; painted pixels are marked, so a tile
// colour equal to the border colour neither stops nor loops the fill, and reachability is
// decided on the page as it was.
void GraphicsPage::FloodFill(long long x, long long y, const FillTile& tile, int borderColour) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  const auto border = static_cast<std::uint8_t>(borderColour & 15);
  if (Pixel(x, y) == border) return;
  std::vector<bool> painted(pixels_.size(), false);
  const auto open = [&](int px, int py) {
    const std::size_t i = static_cast<std::size_t>(py) * kWidth + static_cast<std::size_t>(px);
    return !painted[i] && pixels_[i] != border;
  };
  std::vector<std::pair<int, int>> seeds{{static_cast<int>(x), static_cast<int>(y)}};
  while (!seeds.empty()) {
    const auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (!open(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && open(left - 1, sy)) --left;
    while (right < kWidth - 1 && open(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      painted[static_cast<std::size_t>(sy) * kWidth + static_cast<std::size_t>(px)] = true;
      Put(px, sy, tile[static_cast<std::size_t>(sy % 8)][static_cast<std::size_t>(px % 8)],
          PixelKind::kFill);
    }
    for (const int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kHeight) continue;
      for (int px = left; px <= right; ++px)
        if (open(px, ny) && (px == left || !open(px - 1, ny))) seeds.emplace_back(px, ny);
    }
  }
  ++generation_;
}

void GraphicsPage::Text(int row, int col, std::string_view cp437, int colour) {
  if (row < 1 || row > kHeight / 8) return;
  texts_.push_back({row, col, std::string(cp437), colour & 15});
  for (std::size_t k = 0; k < cp437.size(); ++k) {
    const long long c = col + static_cast<long long>(k);
    if (c < 1) continue;
    if (c > kWidth / 8) break;
    const Glyph8x8& glyph = GlyphOf(static_cast<unsigned char>(cp437[k]));
    for (int gy = 0; gy < 8; ++gy) {
      for (int gx = 0; gx < 8; ++gx) {
        const bool on = (glyph[static_cast<std::size_t>(gy)] >> (7 - gx)) & 1;
        Put(8 * (c - 1) + gx, 8 * (row - 1) + gy, on ? colour : 0, PixelKind::kPlain);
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
