#include "graph/graph_canvas.h"

#include <cmath>

namespace zelvora {

// The nearest whole number, halves away from zero, of v held within ±4e18 (a position that is not
// a number at +4e18).
long long ToPixel(double v) {
  constexpr double kFar = 4e18;
  if (!(v <= kFar)) v = kFar;
  return static_cast<long long>(std::round(v < -kFar ? -kFar : v));
}

namespace {

bool IsNumber(GraphPoint p) {
  return !std::isnan(p.x) && !std::isnan(p.y);
}

}  // namespace

void PixelCanvas::Clear() {
  page_.Clear(0);
}

void PixelCanvas::Rect(int x1, int y1, int x2, int y2, int colour) {
  page_.Rect(x1, y1, x2, y2, colour);
}

void PixelCanvas::Line(GraphPoint a, GraphPoint b, int colour, std::uint16_t pattern) {
  if (!IsNumber(a) || !IsNumber(b)) return;
  page_.Line(ToPixel(a.x), ToPixel(a.y), ToPixel(b.x), ToPixel(b.y), colour, pattern);
}

void PixelCanvas::Fill(GraphPoint seed, const FillTile& tile, int borderColour) {
  if (!IsNumber(seed)) return;
  page_.FloodFill(ToPixel(seed.x), ToPixel(seed.y), tile, borderColour);
}

void PixelCanvas::Text(int row, int col, std::string_view cp437, int colour) {
  page_.Text(row, col, cp437, colour);
}

}  // namespace zelvora
