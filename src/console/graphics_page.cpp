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
  if (n == 0) {
    if (offLo > 0 || offHi < 0) return;
  } else {
    first = FirstStepReaching(offLo, first, last, m, n);
    last = FirstStepReaching(offHi + 1, first, last, m, n) - 1;
  }

  const PixelKind kind = pattern == 0xFFFF ? PixelKind::kPlain : PixelKind::kPatterned;
  for (long long i = first; i <= last; ++i) {
    if (((pattern >> (15 - i % 16)) & 1) == 0) continue;
    const long long off = n == 0 ? 0 : MinorOffset(i, m, n);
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

// A scanline fill with an explicit stack. Reachability is decided on the page as it was before
// the fill: painted pixels are marked as visited and never looked at again, so a tile colour
// that equals the border colour or the old colour neither stops nor loops the fill.
void GraphicsPage::FloodFill(long long x, long long y, const FillTile& tile, int borderColour) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  const int border = borderColour & 15;
  if (Pixel(x, y) == border) return;

  std::vector<std::uint8_t> visited(pixels_.size(), 0);
  const auto index = [](long long px, long long py) {
    return static_cast<std::size_t>(py) * kWidth + static_cast<std::size_t>(px);
  };
  const auto fillable = [&](long long px, long long py) {
    return visited[index(px, py)] == 0 && pixels_[index(px, py)] != border;
  };

  std::vector<std::pair<int, int>> stack;
  stack.emplace_back(static_cast<int>(x), static_cast<int>(y));
  while (!stack.empty()) {
    const auto [sx, sy] = stack.back();
    stack.pop_back();
    if (!fillable(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && fillable(left - 1, sy)) --left;
    while (right < kWidth - 1 && fillable(right + 1, sy)) ++right;
    for (int px = left; px <= right; ++px) {
      visited[index(px, sy)] = 1;
      Put(px, sy, tile[sy % 8][px % 8], PixelKind::kFill);
    }
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= kHeight) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool f = fillable(px, ny);
        if (f && !inRun) stack.emplace_back(px, ny);
        inRun = f;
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
