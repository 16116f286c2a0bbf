/*
 * Turns a grid of results into a picture by laying layers over one another: title, cell image,
 * frame, cell values, break-even line, axes and legend. DrawHeatMap runs them in that order, and
 * later layers cover earlier ones. FrameOf first measures the labels and yields the plot rectangle
 * through which the layers turn rows and columns into page coordinates, so font sizes and gaps
 * there must agree with the functions that draw. Cells are read at row * columns + column, so the
 * list must hold at least rows times columns values.
 */
#include "pdf/heat_map_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "pdf/internal/presentation_draw.h"

namespace zelvora {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A result of exactly 0 counts as not above, so the break-even line separates 0 from a gain but
// not a loss from 0.
bool AboveZero(const HeatMapContent& map, std::size_t row, std::size_t col) {
  return map.cells[row * map.colValues.size() + col] > 0;
}

// Places after the comma for the values of an axis: none when they are all whole numbers.
int AxisDecimals(const std::vector<double>& values) {
  for (const double v : values) {
    // One fractional value gives the whole axis two places: 10 and 12.5 become "10,00" and
    // "12,50".
    if (v != std::floor(v)) return 2;
  }
  return 0;
}

// Places for legend values: none once the largest is 100 or more.
int LegendDecimals(double largest) {
  return largest >= 100 ? 0 : 2;
}

// Every k-th value gets a tick label, k as small as lets the labels keep their room apart.
std::size_t LabelStride(std::size_t count, double room, double need) {
  // Without values or room the share per value below would be useless as a divisor; 1 still lets
  // the callers' loops advance.
  if (count == 0 || room <= 0) return 1;
  const double per = room / static_cast<double>(count);
  // 40 values on a length of 400 get 10 each; labels that need 35 give ceil(3.5) = 4, so every
  // fourth value is labelled, 40 apart.
  return std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(need / per)));
}

// The plot rectangle in page coordinates, where y grows downwards. X and Y take fractions: a whole
// number is a cell edge, and adding 0.5 gives the cell's middle. Y counts up from the bottom,
// which puts row 0 lowest.
struct Frame {
  double left, top, right, bottom;
  double cellWidth, cellHeight;
  double X(double col) const { return left + col * cellWidth; }
  double Y(double row) const { return bottom - row * cellHeight; }
};

// The cells as an image of k × k pixels a cell (about 1000 pixels across), scaled without
// smoothing: no seam between cells, one image in the file however many cells there are, and
// where a viewer smooths it anyway (SVG) only a thin band at each cell's edge.
void DrawCells(cairo_t* cr, const HeatMapContent& map, const Frame& f, double lo, double hi) {
  const int rows = static_cast<int>(map.rowValues.size());
  const int cols = static_cast<int>(map.colValues.size());
  if (rows == 0 || cols == 0) return;
  // Rounded up, so the longer side reaches at least 1000 pixels: 30 columns and 20 rows give k =
  // 34 and an image of 1020 × 680. Beyond 1000 cells a side k stays 1.
  const int k = std::max(1, (1000 + std::max(rows, cols) - 1) / std::max(rows, cols));
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * k, rows * k);
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  // The stride counts bytes, not pixels, which is why offsets are added to the byte pointer before
  // the cast.
  const int stride = cairo_image_surface_get_stride(image);
  for (int r = 0; r < rows; ++r) {
    // The first row at the bottom.
    auto* first = reinterpret_cast<std::uint32_t*>(data + (rows - 1 - r) * k * stride);
    for (int c = 0; c < cols; ++c) {
      // DivergingColour wants the largest loss as a positive amount, hence -lo.
      const Rgb colour =
          DivergingColour(map.cells[static_cast<std::size_t>(r * cols + c)], -lo, hi);
      // RGB24 keeps each pixel in a native 32-bit word with red in bits 16 to 23, green below it
      // and blue lowest.
      const std::uint32_t pixel =
          (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
      std::fill(first + c * k, first + (c + 1) * k, pixel);
    }
    // Only the top pixel line of a row of cells is filled cell by cell; the other k - 1 lines are
    // copies of it.
    for (int i = 1; i < k; ++i) {
      std::copy(first, first + cols * k,
                reinterpret_cast<std::uint32_t*>(data + ((rows - 1 - r) * k + i) * stride));
    }
  }
  // Cairo must be told of pixels written directly into the image, or it may go on using what it
  // knew before.
  cairo_surface_mark_dirty(image);
  cairo_save(cr);
  cairo_rectangle(cr, f.left, f.top, f.right - f.left, f.bottom - f.top);
  cairo_clip(cr);
  cairo_translate(cr, f.left, f.top);
  // One image pixel becomes 1/k of a cell, so the image spans the plot exactly.
  cairo_scale(cr, f.cellWidth / k, f.cellHeight / k);
  cairo_set_source_surface(cr, image, 0, 0);
  // The filter belongs to the source pattern, so it can be set only after the image has become the
  // source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(image);
}

// Both ends include 0, so lo <= 0 <= hi: cells 5 and 20 give lo 0 and hi 20, and an empty map
// gives 0 for both.
struct Scale {
  double lo = 0, hi = 0;  // the smallest value or 0, the largest or 0
  double Largest() const { return std::max(-lo, hi); }
};

Scale ScaleOf(const HeatMapContent& map) {
  Scale scale;
  for (const double v : map.cells) {
    scale.lo = std::min(scale.lo, v);
    scale.hi = std::max(scale.hi, v);
  }
  return scale;
}

// On a map of few cells each cell's value, in black or on the deep colours in white, where the
// longest value fits its cell; none on a map of many cells.
void DrawCellValues(cairo_t* cr, const HeatMapContent& map, const Frame& f, double unit,
                    const Scale& scale) {
  const std::size_t rows = map.rowValues.size(), cols = map.colValues.size();
  if (rows == 0 || cols == 0 || rows > 25 || cols > 15) return;
  const int decimals = LegendDecimals(scale.Largest());
  const double size = std::min(1.0 * unit, 0.45 * f.cellHeight);
  UsePresentationFont(cr, size);
  double widest = 0;
  for (const double v : map.cells)
    widest = std::max(widest, TextWidth(cr, GermanNumber(v, decimals)));
  // All or nothing: a single value too wide for its cell leaves the whole map without numbers.
  if (widest > 0.9 * f.cellWidth) return;
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < cols; ++c) {
      const double v = map.cells[r * cols + c];
      const Rgb colour = DivergingColour(v, -scale.lo, scale.hi);
      // Weighted brightness from 0 to 255: the deep loss red (178, 24, 43) comes to about 72 and
      // gets white text, the pale grey at 0 comes to 247 and gets black.
      const bool dark = 0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b < 150;
      cairo_set_source_rgb(cr, dark ? 1 : 0, dark ? 1 : 0, dark ? 1 : 0);
      // The baseline lies 0.35 of the font size below the cell's middle, which centres the digits
      // by eye.
      ShowText(cr, GermanNumber(v, decimals), f.X(static_cast<double>(c) + 0.5),
               f.Y(static_cast<double>(r) + 0.5) + 0.35 * size, Anchor::kAtMiddle);
    }
  }
}

void DrawBreakEven(cairo_t* cr, const HeatMapContent& map, const Frame& f, double unit) {
  const std::vector<EdgeSegment> edges = BreakEvenEdges(map);
  if (edges.empty()) return;
  // The edges are separate segments, so round caps are what closes the corners where two of them
  // meet.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Stroking clears cairo's path, so it is built once for each pass. The white pass covers all
  // segments before the black one starts; taken segment by segment, a casing would cut into its
  // neighbour's black line.
  const auto path = [&] {
    for (const EdgeSegment& e : edges) {
      cairo_move_to(cr, f.X(e.x1), f.Y(e.y1));
      cairo_line_to(cr, f.X(e.x2), f.Y(e.y2));
    }
  };
  path();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 0.55 * unit);
  cairo_stroke(cr);
  path();
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.25 * unit);
  cairo_stroke(cr);
}

void DrawAxes(cairo_t* cr, const HeatMapContent& map, const Frame& f, double unit) {
  const double size = 1.05 * unit;
  UsePresentationFont(cr, size);
  cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
  const int colDecimals = AxisDecimals(map.colValues);
  const int rowDecimals = AxisDecimals(map.rowValues);
  double widest = 0;
  for (const double v : map.colValues) {
    widest = std::max(widest, TextWidth(cr, GermanNumber(v, colDecimals)));
  }
  // The widest of all column values decides, even if its own label is skipped, plus a gap of 1.2
  // units.
  const std::size_t colStride =
      LabelStride(map.colValues.size(), f.right - f.left, widest + 1.2 * unit);
  const std::size_t rowStride = LabelStride(map.rowValues.size(), f.bottom - f.top, 1.8 * size);
  cairo_set_line_width(cr, 0.08 * unit);
  for (std::size_t c = 0; c < map.colValues.size(); c += colStride) {
    const double x = f.X(static_cast<double>(c) + 0.5);
    cairo_move_to(cr, x, f.bottom);
    cairo_line_to(cr, x, f.bottom + 0.4 * unit);
    cairo_stroke(cr);
    ShowText(cr, GermanNumber(map.colValues[c], colDecimals), x, f.bottom + 0.5 * unit + size,
             Anchor::kAtMiddle);
  }
  for (std::size_t r = 0; r < map.rowValues.size(); r += rowStride) {
    const double y = f.Y(static_cast<double>(r) + 0.5);
    cairo_move_to(cr, f.left, y);
    cairo_line_to(cr, f.left - 0.4 * unit, y);
    cairo_stroke(cr);
    ShowText(cr, GermanNumber(map.rowValues[r], rowDecimals), f.left - 0.6 * unit, y + 0.35 * size,
             Anchor::kAtEnd);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  UsePresentationFont(cr, 1.25 * unit, true);
  ShowText(cr, map.colTitle, (f.left + f.right) / 2, f.bottom + 1.6 * size + 2.0 * unit,
           Anchor::kAtMiddle);
  // Row labels are measured in the regular font they were drawn in, so the font is switched back
  // for this and then to bold again for the title.
  double rowLabels = 0;
  UsePresentationFont(cr, size);
  for (const double v : map.rowValues) {
    rowLabels = std::max(rowLabels, TextWidth(cr, GermanNumber(v, rowDecimals)));
  }
  UsePresentationFont(cr, 1.25 * unit, true);
  cairo_save(cr);
  cairo_translate(cr, f.left - rowLabels - 1.4 * unit, (f.top + f.bottom) / 2);
  // After the quarter turn the text runs upwards, centred on the translated origin.
  cairo_rotate(cr, -kPi / 2);
  ShowText(cr, map.rowTitle, 0, 0, Anchor::kAtMiddle);
  cairo_restore(cr);
}

// The colour bar from the smallest value (or 0) at the bottom to the largest (or 0) at the top,
// with five values, and below it the break-even line's sample.
void DrawLegend(cairo_t* cr, const HeatMapContent& map, const Frame& f, double unit, double lo,
                double hi, double largest) {
  const double x = f.right + 2.5 * unit, width = 1.6 * unit;
  const double top = f.top + 2.2 * unit, bottom = f.top + 0.62 * (f.bottom - f.top);
  cairo_set_source_rgb(cr, 0, 0, 0);
  UsePresentationFont(cr, 1.1 * unit, true);
  ShowText(cr, WithUnit(map.result, map.unit.empty() ? "" : "(" + map.unit + ")"), x,
           f.top + 0.9 * unit, Anchor::kAtStart);
  const auto yOf = [&](double v) {
    // With lo -50 and hi 150 the value 0 sits a quarter of the way up. When every cell is 0 the
    // ends coincide, and the bottom is returned instead of dividing by 0.
    return hi > lo ? bottom - (v - lo) / (hi - lo) * (bottom - top) : bottom;
  };
  // Running from bottom to top makes offset 0 the smallest value, matching yOf.
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, bottom, 0, top);
  const auto stop = [&](double v) {
    const Rgb c = DivergingColour(v, -lo, hi);
    cairo_pattern_add_color_stop_rgb(gradient, hi > lo ? (v - lo) / (hi - lo) : 0, c.r / 255.0,
                                     c.g / 255.0, c.b / 255.0);
  };
  stop(lo);
  // The colour scale bends at 0, so it needs its own stop; between the two ends alone, red would
  // blend into green without passing the pale grey.
  if (lo < 0 && hi > 0) stop(0);
  stop(hi);
  cairo_rectangle(cr, x, top, width, bottom - top);
  cairo_set_source(cr, gradient);
  // The path is kept for the outline stroked below.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gradient);
  cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
  cairo_set_line_width(cr, 0.06 * unit);
  cairo_stroke(cr);
  UsePresentationFont(cr, unit);
  cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
  const int decimals = LegendDecimals(largest);
  // The ends and 0 first, then the halves where they keep their room from the others.
  std::vector<double> marks;
  // The order is the priority: a mark closer than 1.4 units to an accepted one is dropped. With lo
  // = 0 the marks 0.0 and lo / 2 fall on lo and vanish, leaving at most lo, hi and hi / 2.
  for (const double v : {lo, hi, 0.0, lo / 2, hi / 2}) {
    bool room = true;
    for (const double m : marks) room = room && std::fabs(yOf(v) - yOf(m)) >= 1.4 * unit;
    if (room) marks.push_back(v);
  }
  for (const double v : marks) {
    const double y = yOf(v);
    cairo_move_to(cr, x + width, y);
    cairo_line_to(cr, x + width + 0.4 * unit, y);
    cairo_stroke(cr);
    ShowText(cr, WithUnit(GermanNumber(v, decimals), map.unit), x + width + 0.7 * unit,
             y + 0.35 * unit, Anchor::kAtStart);
  }
  // The break-even line's sample, as it is drawn on the cells, where the map has the line.
  if (BreakEvenEdges(map).empty()) return;
  const double sampleY = bottom + 2.5 * unit;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // White then black, in the same widths as DrawBreakEven; change both together.
  for (const auto& [colour, lineWidth] : {std::pair{1.0, 0.55}, std::pair{0.0, 0.25}}) {
    cairo_move_to(cr, x, sampleY);
    cairo_line_to(cr, x + 2.4 * unit, sampleY);
    cairo_set_source_rgb(cr, colour, colour, colour);
    cairo_set_line_width(cr, lineWidth * unit);
    cairo_stroke(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  ShowText(cr, map.result + " = 0", x + 3.0 * unit, sampleY + 0.35 * unit, Anchor::kAtStart);
}

double UnitOf(double width, double height) {
  // At 1600 × 1131 the height decides: 1131 / 60 = 18.85 against 1600 / 80 = 20.
  return std::min(height / 60, width / 80);
}

// The plot's place: room on the left for the row values and their title, on the right for the
// legend, above for the title and below for the column values and their title.
Frame FrameOf(cairo_t* cr, const HeatMapContent& map, double width, double height) {
  const double unit = UnitOf(width, height);
  const double margin = 2.2 * unit;
  const Scale scale = ScaleOf(map);
  // The same size as the axis labels in DrawAxes; measured at another size, they would not fit the
  // room kept here.
  UsePresentationFont(cr, unit * 1.05);
  double rowLabels = 0;
  const int rowDecimals = AxisDecimals(map.rowValues);
  for (const double v : map.rowValues) {
    rowLabels = std::max(rowLabels, TextWidth(cr, GermanNumber(v, rowDecimals)));
  }
  UsePresentationFont(cr, unit);
  double legendLabels = 0;
  for (const double v : {scale.lo, scale.hi, scale.lo / 2, scale.hi / 2}) {
    legendLabels = std::max(
        legendLabels,
        TextWidth(cr, WithUnit(GermanNumber(v, LegendDecimals(scale.Largest())), map.unit)));
  }
  Frame f{};
  f.left = margin + 1.6 * unit + rowLabels + 1.6 * unit;
  f.top = margin + 3.6 * unit;
  // The right side keeps room for the wider of two things: the colour bar with its labels, or the
  // line sample with its caption. The caption is counted even when the map has no break-even line.
  f.right = width - margin -
            std::max(2.5 * unit + 1.6 * unit + 0.7 * unit + legendLabels,
                     TextWidth(cr, map.result + " = 0") + 5.5 * unit + 1.0 * unit);
  f.bottom = height - margin - 4.2 * unit;
  const std::size_t rows = map.rowValues.size(), cols = map.colValues.size();
  // An empty axis gets cells of size 0 rather than a division by 0.
  f.cellWidth = cols ? (f.right - f.left) / static_cast<double>(cols) : 0;
  f.cellHeight = rows ? (f.bottom - f.top) / static_cast<double>(rows) : 0;
  return f;
}

void DrawHeatMap(cairo_t* cr, const HeatMapContent& map, double width, double height) {
  const double unit = UnitOf(width, height);
  const double margin = 2.2 * unit;
  const Scale scale = ScaleOf(map);
  // Measuring changes the font set on cr, so each later step that writes text sets its own.
  const Frame f = FrameOf(cr, map, width, height);
  cairo_set_source_rgb(cr, 0, 0, 0);
  ShowTitle(cr, map.title, margin, margin + 1.4 * unit, 1.6 * unit, width - 2 * margin);
  DrawCells(cr, map, f, scale.lo, scale.hi);
  cairo_rectangle(cr, f.left, f.top, f.right - f.left, f.bottom - f.top);
  cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
  cairo_set_line_width(cr, 0.06 * unit);
  cairo_stroke(cr);
  DrawCellValues(cr, map, f, unit, scale);
  DrawBreakEven(cr, map, f, unit);
  DrawAxes(cr, map, f, unit);
  DrawLegend(cr, map, f, unit, scale.lo, scale.hi, scale.Largest());
}

}  // namespace

std::vector<EdgeSegment> BreakEvenEdges(const HeatMapContent& map) {
  std::vector<EdgeSegment> edges;
  const std::size_t rows = map.rowValues.size(), cols = map.colValues.size();
  for (std::size_t r = 0; r < rows; ++r) {
    const int y = static_cast<int>(r);
    // Written as c + 1 < cols because cols - 1 would wrap around for an unsigned 0. A single row
    // of -1, 0, 3 gives one edge, from (2, 0) to (2, 1).
    for (std::size_t c = 0; c + 1 < cols; ++c) {
      if (AboveZero(map, r, c) != AboveZero(map, r, c + 1)) {
        const int x = static_cast<int>(c + 1);
        edges.push_back({x, y, x, y + 1});
      }
    }
    // The last row has no neighbour above, so it adds vertical edges only.
    if (r + 1 == rows) continue;
    for (std::size_t c = 0; c < cols; ++c) {
      if (AboveZero(map, r, c) != AboveZero(map, r + 1, c)) {
        const int x = static_cast<int>(c);
        edges.push_back({x, y + 1, x + 1, y + 1});
      }
    }
  }
  return edges;
}

HeatMapPlot HeatMapPlotArea(const HeatMapContent& map, double width, double height) {
  // FrameOf needs a context to measure text; a recording surface provides one without any output.
  cairo_surface_t* scratch = cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr);
  cairo_t* cr = cairo_create(scratch);
  const Frame f = FrameOf(cr, map, width, height);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return {f.left, f.top, f.right, f.bottom};
}

std::string RenderHeatMap(const HeatMapContent& map, PictureFormat format, int width, int height) {
  const bool png = format == PictureFormat::kPng;
  const double w = png ? width : kHeatMapPageWidth;
  const double h = png ? height : kHeatMapPageHeight;
  return RenderPicture(format, w, h, [&](cairo_t* cr) { DrawHeatMap(cr, map, w, h); });
}

}  // namespace zelvora
