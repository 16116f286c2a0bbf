#include "graph/graph_canvas.h"

#include <cmath>

namespace zelvora {

// The same as std::round of v held within ±kFar (a position that is not a number at +kFar), but
// without the library calls: the graph rounds four positions a line.
long long ToPixel(double v) {
  constexpr double kFar = 4e18;
  if (!(v <= kFar)) v = kFar;
  if (v < -kFar) v = -kFar;
  // Truncation is exact below 2^63, and so is the fraction it leaves: below 2^52 the fraction is
  // a multiple of v's last place, above it v is whole.
  const auto whole = static_cast<long long>(v);
  const double fraction = v - static_cast<double>(whole);
  // Halves away from zero; without branches, as the fractions of the graph's positions follow no
  // pattern a processor could predict.
  return whole + static_cast<long long>(fraction >= 0.5) - static_cast<long long>(fraction <= -0.5);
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
