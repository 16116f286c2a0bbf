// What a graph is drawn on: the pixel page of the graph screen, or a recorder that keeps the
// lines at their real positions for a vector copy. The drawing calls the same steps on either.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/graphics_page.h"

namespace zelvora {

// A position in pixel coordinates of the 640 × 480 page, not yet rounded.
struct GraphPoint {
  double x = 0, y = 0;
};

inline constexpr std::uint16_t kSolidLine = 0xFFFF;
inline constexpr std::uint16_t kDottedLine = 0xAAAA;

class GraphCanvas {
 public:
  virtual ~GraphCanvas() = default;
  // The whole page black.
  virtual void Clear() = 0;
  // A rectangle outline between two pixel corners.
  virtual void Rect(int x1, int y1, int x2, int y2, int colour) = 0;
  // A line between two real positions with a 16-bit on/off pattern; a position that is not a
  // number draws nothing.
  virtual void Line(GraphPoint a, GraphPoint b, int colour, std::uint16_t pattern) = 0;
  // A tiled flood fill from the seed up to the border colour.
  virtual void Fill(GraphPoint seed, const FillTile& tile, int borderColour) = 0;
  // Text in 8 × 8 cells of the 80 × 60 grid.
  virtual void Text(int row, int col, std::string_view cp437, int colour) = 0;
};

// Rounds a real position to the nearest pixel; positions beyond the range of a pixel coordinate
// are held at a distance that is still far off every page.
long long ToPixel(double v);

// Draws onto a GraphicsPage, every position rounded to its pixel.
class PixelCanvas : public GraphCanvas {
 public:
  explicit PixelCanvas(GraphicsPage& page) : page_(page) {}
  void Clear() override;
  void Rect(int x1, int y1, int x2, int y2, int colour) override;
  void Line(GraphPoint a, GraphPoint b, int colour, std::uint16_t pattern) override;
  void Fill(GraphPoint seed, const FillTile& tile, int borderColour) override;
  void Text(int row, int col, std::string_view cp437, int colour) override;

 private:
  GraphicsPage& page_;
};

}  // namespace zelvora
