// A plain drawing of the graphics page to compare the page with: the same primitives written the
// simple way, pixel by pixel, with a fill that keeps a mark byte for every pixel and a Clear that
// rewrites the whole page. Test code only.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/font_8x8.h"
#include "console/graphics_page.h"
#include "graph/graph_canvas.h"

namespace zelvora::testing {

// Pixels and kinds are parallel row-major arrays, so index y * kWidth + x means the same pixel in
// both. The drawing methods clip first and then write through Put, which changes the two together.
class ReferencePage {
 public:
  static constexpr int kWidth = GraphicsPage::kWidth;
  static constexpr int kHeight = GraphicsPage::kHeight;

  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kWidth * kHeight, 0);
  std::vector<PixelKind> kinds = std::vector<PixelKind>(kWidth * kHeight, PixelKind::kPlain);
  // A log of the accepted Text calls in call order. Clear empties it along with the page.
  std::vector<PageText> texts;

  void Clear(int colour) {
    std::fill(pixels.begin(), pixels.end(), static_cast<std::uint8_t>(colour & 15));
    std::fill(kinds.begin(), kinds.end(), PixelKind::kPlain);
    texts.clear();
  }

  // A position off the page reads as 0, the same value as a pixel of colour 0.
  int Pixel(long long x, long long y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
    return pixels[static_cast<std::size_t>(y * kWidth + x)];
  }

  void SetPixel(long long x, long long y, int colour) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    Put(x, y, colour, PixelKind::kPlain);
  }

  // Steps along the major axis; the minor offset of step i is i × m / n rounded, halves away
  // from the start. Only the steps on the page are visited (by bisection for the minor axis).
  void Line(long long x1, long long y1, long long x2, long long y2, int colour,
            std::uint16_t pattern = 0xFFFF) {
    // With ends held to ±2^61, a difference is at most 2^62 and fits a long long. The product 2 ×
    // i × m in offset then stays within 2^125, which is why it is computed in __int128.
    constexpr long long kFar = 1LL << 61;
    x1 = std::clamp(x1, -kFar, kFar), y1 = std::clamp(y1, -kFar, kFar);
    x2 = std::clamp(x2, -kFar, kFar), y2 = std::clamp(y2, -kFar, kFar);
    // A tie between the axes goes to x, so an exact diagonal steps along x.
    const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
    const long long a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
    const long long da = xMajor ? x2 - x1 : y2 - y1, db = xMajor ? y2 - y1 : x2 - x1;
    const long long aSize = xMajor ? kWidth : kHeight, bSize = xMajor ? kHeight : kWidth;
    const long long n = std::llabs(da), m = std::llabs(db);
    const int sa = da < 0 ? -1 : 1, sb = db < 0 ? -1 : 1;
    // Adding n before dividing by 2n rounds halves up in size. With n = 4 and m = 2, step 1 gives
    // (4 + 4) / 8 = 1 and step 3 gives (12 + 4) / 8 = 2. The sign is applied later through sb, so
    // this value is never negative.
    const auto offset = [&](long long i) {
      return n == 0 ? 0LL : static_cast<long long>((__int128{2} * i * m + n) / (__int128{2} * n));
    };
    // Returns the first step in lo..hi whose offset is at least target, or hi + 1 if there is
    // none. The bisection relies on offset never falling as i grows.
    const auto firstReaching = [&](long long target, long long lo, long long hi) {
      while (lo <= hi) {
        const long long mid = lo + (hi - lo) / 2;
        if (offset(mid) >= target) {
          hi = mid - 1;
        } else {
          lo = mid + 1;
        }
      }
      return lo;
    };
    // The steps whose major coordinate is on the page, cut to 0..n. A line going right from a1 =
    // -5 begins at step 5.
    long long first = std::max(sa > 0 ? -a1 : a1 - (aSize - 1), 0LL);
    long long last = std::min(sa > 0 ? aSize - 1 - a1 : a1, n);
    if (first > last) return;
    // The minor offsets that land on the page, measured in the direction of sb. With sb = 1 and b1
    // = -3 the smallest is 3.
    const long long offLo = sb > 0 ? -b1 : b1 - (bSize - 1);
    const long long offHi = sb > 0 ? bSize - 1 - b1 : b1;
    // The larger difference is 0, so both ends coincide and the line is the single step 0. It
    // needs a plain range check instead of a bisection.
    if (n == 0) {
      if (offLo > 0 || offHi < 0) return;
    } else {
      first = firstReaching(offLo, first, last);
      // The step before the first one past offHi is the last one on the page. If no step
      // qualifies, first ends up above last and the loop below draws nothing.
      last = firstReaching(offHi + 1, first, last) - 1;
    }
    const PixelKind kind = pattern == 0xFFFF ? PixelKind::kPlain : PixelKind::kPatterned;
    for (long long i = first; i <= last; ++i) {
      // Bit 15 belongs to step 0 and the pattern repeats after 16 steps. The count runs from the
      // line's own start, so clipping does not shift the dashes: 0xF000 draws steps 0 to 3 and 16
      // to 19 wherever the page begins.
      if (((pattern >> (15 - i % 16)) & 1) == 0) continue;
      const long long a = a1 + sa * i, b = b1 + sb * offset(i);
      Put(xMajor ? a : b, xMajor ? b : a, colour, kind);
    }
  }

  void Rect(long long x1, long long y1, long long x2, long long y2, int colour) {
    // Each side starts at the corner where the previous one ended, and the last returns to x1, y1.
    Line(x1, y1, x2, y1, colour);
    Line(x2, y1, x2, y2, colour);
    Line(x2, y2, x1, y2, colour);
    Line(x1, y2, x1, y1, colour);
  }

  // Every pixel reachable from the seed through pixels not of the border colour before the fill,
  // one pixel at a time with a mark byte each.
  void FloodFill(long long x, long long y, const FillTile& tile, int borderColour) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    const int border = borderColour & 15;
    if (Pixel(x, y) == border) return;
    // The border test reads this copy, because the tile may itself contain the border colour and
    // freshly painted pixels must not stop the fill.
    const std::vector<std::uint8_t> before = pixels;
    std::vector<bool> reached(pixels.size(), false);
    std::vector<std::pair<long long, long long>> open{{x, y}};
    reached[static_cast<std::size_t>(y * kWidth + x)] = true;
    while (!open.empty()) {
      const auto [px, py] = open.back();
      open.pop_back();
      // The tile is indexed by page position, not by distance from the seed, so neighbouring fills
      // with the same tile join without a seam.
      Put(px, py, tile[static_cast<std::size_t>(py % 8)][static_cast<std::size_t>(px % 8)],
          PixelKind::kFill);
      for (auto [nx, ny] : {std::pair{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
        if (nx < 0 || ny < 0 || nx >= kWidth || ny >= kHeight) continue;
        const auto i = static_cast<std::size_t>(ny * kWidth + nx);
        if (reached[i] || before[i] == border) continue;
        // Marking on push rather than on pop keeps a pixel from entering the stack twice.
        reached[i] = true;
        open.emplace_back(nx, ny);
      }
    }
  }

  void Text(int row, int col, std::string_view cp437, int colour) {
    if (row < 1 || row > kHeight / 8) return;
    // The whole string is logged, including characters that fall outside the columns. A row off
    // the page has already returned and leaves no entry.
    texts.push_back({row, col, std::string(cp437), colour & 15});
    for (std::size_t k = 0; k < cp437.size(); ++k) {
      const long long c = col + static_cast<long long>(k);
      // Characters left of column 1 are skipped, not fatal: with col = -1 the third character
      // lands in column 1.
      if (c < 1) continue;
      if (c > kWidth / 8) break;
      const Glyph8x8& glyph = GlyphOf(static_cast<unsigned char>(cp437[k]));
      for (int gy = 0; gy < 8; ++gy) {
        for (int gx = 0; gx < 8; ++gx) {
          // Bit 7 is the leftmost pixel. Unset bits are painted 0, so a character replaces
          // whatever was under its cell.
          const bool on = (glyph[static_cast<std::size_t>(gy)] >> (7 - gx)) & 1;
          Put(8 * (c - 1) + gx, 8 * (row - 1) + gy, on ? colour : 0, PixelKind::kPlain);
        }
      }
    }
  }

 private:
  // Does no range check; callers must pass a position on the page. The colour keeps its low four
  // bits, so 17 is stored as 1.
  void Put(long long x, long long y, int colour, PixelKind kind) {
    const auto i = static_cast<std::size_t>(y * kWidth + x);
    pixels[i] = static_cast<std::uint8_t>(colour & 15);
    kinds[i] = kind;
  }
};

// The graph drawn onto a ReferencePage, every position rounded to the nearest pixel with halves
// away from zero.
class ReferenceCanvas : public GraphCanvas {
 public:
  // Keeps a reference, so the page must outlive the canvas.
  explicit ReferenceCanvas(ReferencePage& page) : page_(page) {}
  void Clear() override { page_.Clear(0); }
  void Rect(int x1, int y1, int x2, int y2, int colour) override {
    page_.Rect(x1, y1, x2, y2, colour);
  }
  void Line(GraphPoint a, GraphPoint b, int colour, std::uint16_t pattern) override {
    // NaN has no nearest pixel and would pass through the limits in Round unusably, so such a line
    // is dropped whole.
    if (!IsNumber(a) || !IsNumber(b)) return;
    page_.Line(Round(a.x), Round(a.y), Round(b.x), Round(b.y), colour, pattern);
  }
  void Fill(GraphPoint seed, const FillTile& tile, int borderColour) override {
    if (!IsNumber(seed)) return;
    page_.FloodFill(Round(seed.x), Round(seed.y), tile, borderColour);
  }
  void Text(int row, int col, std::string_view cp437, int colour) override {
    page_.Text(row, col, cp437, colour);
  }

  // The limit of 4e18 lies inside the range of long long, which makes the cast defined even for
  // infinities. 2.5 becomes 3 and -2.5 becomes -3.
  static long long Round(double v) {
    constexpr double kFar = 4e18;
    return static_cast<long long>(std::round(std::fmax(-kFar, std::fmin(kFar, v))));
  }

 private:
  static bool IsNumber(GraphPoint p) { return !std::isnan(p.x) && !std::isnan(p.y); }
  ReferencePage& page_;
};

}  // namespace zelvora::testing
