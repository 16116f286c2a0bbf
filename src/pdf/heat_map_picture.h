// The grid of one result over two inputs as a picture for a presentation: on white, one cell a
// combination on a diverging scale (losses red, gains green, pale near 0), the break-even line
// thick in black on a white casing along the cells where the result turns above 0, axis titles
// with units, a legend with the values and on a map of few cells each cell's value. PNG, PDF or
// SVG through cairo.
#pragma once

#include <string>
#include <vector>

#include "pdf/picture_surface.h"

namespace zelvora {

struct HeatMapContent {
  std::string title;     // UTF-8, the first line
  std::string result;    // the result's name ("Gewinn")
  std::string unit;      // of the result: "€", "%", "Expl." or ""
  std::string rowTitle;  // "Verkaufsauflage (Expl.)", upwards on the left
  std::string colTitle;  // "Ladenpreis (€)", along the bottom
  std::vector<double> rowValues, colValues;
  std::vector<double> cells;  // row by row, the first row at the bottom
};

// A segment of the break-even line on the cell edges: x from 0 (left edge) to the number of
// columns, y from 0 (the first row's lower edge) to the number of rows.
struct EdgeSegment {
  int x1, y1, x2, y2;
};

// Every edge between two neighbouring cells of which one is above 0 and the other is not, in
// rows from the first, within a row the vertical edges from the left and then the horizontal
// edges above the row.
std::vector<EdgeSegment> BreakEvenEdges(const HeatMapContent& map);

// Where the cells lie on a picture width × height: the first row's lower edge at bottom, the
// first column's left edge at left; each cell (right - left) / columns wide.
struct HeatMapPlot {
  double left, top, right, bottom;
};
HeatMapPlot HeatMapPlotArea(const HeatMapContent& map, double width, double height);

// The page of the PDF and SVG: A4 landscape, in points.
inline constexpr double kHeatMapPageWidth = 841.890;
inline constexpr double kHeatMapPageHeight = 595.276;
// The PNG unless a size is given.
inline constexpr int kHeatMapPngWidth = 1600;
inline constexpr int kHeatMapPngHeight = 1131;

// The bytes of the picture; width and height are the PNG's pixels and are not used for PDF and
// SVG. Throws a PlatformFailure when the font is missing or cairo fails.
std::string RenderHeatMap(const HeatMapContent& map, PictureFormat format,
                          int width = kHeatMapPngWidth, int height = kHeatMapPngHeight);

}  // namespace zelvora
