/*
 * Passes each drawing call on to a pixel page and keeps the same shape as vector data. The page is
 * needed because how far a fill spreads is known only once it is painted: Fill compares the pixels
 * before and after. What was drawn earlier bounds later fills, so calls must come in the order
 * used for the screen.
 */
#include "graph/graph_picture.h"

#include <algorithm>
#include <cmath>

namespace zelvora {
namespace {

// Lines are kept to a margin around the page: far-off points (the cost per copy of almost no
// copies lies millions of pixels above the page) become positions any printer can handle.
constexpr double kMargin = 16;
constexpr double kFar = 1e15;

// Keeps infinities out of ClipSegment, where subtracting or scaling them would give NaN. A NaN
// passes through std::clamp unchanged, so Line drops those points first.
GraphPoint Held(GraphPoint p) {
  return {std::clamp(p.x, -kFar, kFar), std::clamp(p.y, -kFar, kFar)};
}

}  // namespace

bool ClipSegment(GraphPoint& a, GraphPoint& b, double lo, double hiX, double hiY) {
  // Liang–Barsky: the part of a + t (b - a), 0 <= t <= 1, inside the box.
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - lo, hiX - a.x, a.y - lo, hiY - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    // Where the segment crosses this edge. With a.x = -116, b.x = 84 and lo = -16, p is -200 and q
    // is -100, so it enters at t = 0.5.
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  // Both ends are worked out from the unmoved a; using the moved one would shift b.
  const GraphPoint start = a;
  if (t0 > 0) a = {start.x + t0 * dx, start.y + t0 * dy};
  if (t1 < 1) b = {start.x + t1 * dx, start.y + t1 * dy};
  return true;
}

void PictureRecorder::Clear() {
  pixels_.Clear();
  picture_ = GraphPicture{};
}

void PictureRecorder::Rect(int x1, int y1, int x2, int y2, int colour) {
  pixels_.Rect(x1, y1, x2, y2, colour);
  picture_.rects.push_back({x1, y1, x2, y2, colour});
}

void PictureRecorder::Line(GraphPoint a, GraphPoint b, int colour, std::uint16_t pattern) {
  pixels_.Line(a, b, colour, pattern);
  if (std::isnan(a.x) || std::isnan(a.y) || std::isnan(b.x) || std::isnan(b.y)) return;
  const GraphPoint from = Held(a);
  GraphPoint clippedA = from, clippedB = Held(b);
  if (!ClipSegment(clippedA, clippedB, -kMargin, GraphicsPage::kWidth + kMargin,
                   GraphicsPage::kHeight + kMargin)) {
    return;
  }
  const bool dotted = pattern != kSolidLine;
  // The dots repeat every 2 units from the unclipped start, so cutting off 37.5 units leaves a
  // shift of 1.5.
  const double shift =
      dotted ? std::fmod(std::hypot(clippedA.x - from.x, clippedA.y - from.y), 2.0) : 0.0;
  picture_.lines.push_back({clippedA, clippedB, colour, dotted, shift});
}

void PictureRecorder::Fill(GraphPoint seed, const FillTile& tile, int borderColour) {
  // This must be a copy, as the fill changes the page itself.
  const std::vector<std::uint8_t> before = page_.Pixels();
  pixels_.Fill(seed, tile, borderColour);
  const std::vector<std::uint8_t>& after = page_.Pixels();
  constexpr int w = GraphicsPage::kWidth, h = GraphicsPage::kHeight;
  for (int x = 0; x < w; ++x) {
    int y = 0;
    while (y < h) {
      const std::size_t at = static_cast<std::size_t>(y) * w + x;
      if (after[at] == before[at]) {
        ++y;
        continue;
      }
      const int colour = after[at];
      const int top = y;
      while (y + 1 < h) {
        const std::size_t next = static_cast<std::size_t>(y + 1) * w + x;
        if (after[next] == before[next] || after[next] != colour) break;
        ++y;
      }
      // Rows top to y inclusive: changed rows 5, 6 and 7 of one colour give a single run from 5 to
      // 7.
      picture_.runs.push_back({x, top, y, colour});
      ++y;
    }
  }
}

void PictureRecorder::Text(int row, int col, std::string_view cp437, int colour) {
  pixels_.Text(row, col, cp437, colour);
  picture_.texts.push_back({row, col, std::string(cp437), colour});
}

}  // namespace zelvora
