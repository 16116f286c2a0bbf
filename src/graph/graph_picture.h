// A graph page as vector data, for printing: the box, the lines at their real (unrounded)
// positions clipped to the page, the hatching as the vertical pixel runs that the fills painted on
// the pixel page, and the texts by cell. Painted in the order rects, runs, lines, texts it shows
// the same page as the graph screen: a fill never paints over a white line, so lines drawn after
// the runs hide nothing the screen shows.
#pragma once

#include <string>
#include <vector>

#include "graph/graph_canvas.h"

namespace zelvora {

struct GraphPicture {
  struct Rect {
    int x1, y1, x2, y2, colour;
  };
  struct Line {
    GraphPoint a, b;  // clipped to a margin around the page
    int colour;
    bool dotted;
    double dashOffset;  // how far the dots are shifted along the line by the clipping
  };
  // Pixels (x, y1) to (x, y2) that one fill painted in one colour.
  struct Run {
    int x, y1, y2, colour;
  };
  struct Text {
    int row, col;
    std::string cp437;
    int colour;
  };
  std::vector<Rect> rects;
  std::vector<Line> lines;
  std::vector<Run> runs;
  std::vector<Text> texts;
};

// Records what is drawn on it into a GraphPicture, and draws it on its own pixel page too, so
// that each fill spreads exactly as it does on the screen.
class PictureRecorder : public GraphCanvas {
 public:
  PictureRecorder() : pixels_(page_) {}
  void Clear() override;
  void Rect(int x1, int y1, int x2, int y2, int colour) override;
  void Line(GraphPoint a, GraphPoint b, int colour, std::uint16_t pattern) override;
  void Fill(GraphPoint seed, const FillTile& tile, int borderColour) override;
  void Text(int row, int col, std::string_view cp437, int colour) override;

  const GraphPicture& Picture() const { return picture_; }
  // The pixel page, the same as the graph screen shows.
  const GraphicsPage& Page() const { return page_; }

 private:
  GraphicsPage page_;
  PixelCanvas pixels_;
  GraphPicture picture_;
};

// Clips the segment a–b to the box [lo, hi] in both coordinates. False when nothing of it lies
// inside; otherwise a and b are moved onto the box where they lay outside.
bool ClipSegment(GraphPoint& a, GraphPoint& b, double lo, double hiX, double hiY);

}  // namespace zelvora
