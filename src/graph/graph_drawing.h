// The drawing of one graph on a graphics page: revenue and cost curves over the retail price or
// the copies sold, the break-even marker, the closing lines, the two hatchings, the scale texts,
// the title and the caption. Needs no console: it draws on any GraphicsPage and runs ComputeCore
// on the Calculation it is given.
#pragma once

#include <optional>
#include <string>

#include "calc/engine.h"
#include "console/graphics_page.h"
#include "graph/graph_canvas.h"
#include "model/calculation.h"

namespace zelvora {

// What the graph dialog chose: F3 (DbGraph) or F7, the x axis (XItem 0 price, 1 copies sold),
// totals or values per sold copy.
struct GraphChoice {
  bool DbGraph = false;
  int XItem = 0;
  bool PerCopy = false;
};

// Pixel geometry of the plot area.
struct GraphGeometry {
  static constexpr int PlotLeft = 112;    // the y axis, x = 0
  static constexpr int PlotRight = 624;   // x = XMax
  static constexpr int PlotTop = 16;      // y = YMax
  static constexpr int PlotBottom = 432;  // the x axis, y = 0
};

// The colours of a graph page (PC colour numbers).
struct GraphColours {
  static constexpr int Title = 12;
  static constexpr int Heading = 12;
  static constexpr int Text = 14;
  static constexpr int Border = 9;
  static constexpr int Line = 15;
};

// Light green (profit) and light red (loss) on every pixel column that is a multiple of 4.
extern const FillTile ProfitTile;
extern const FillTile LossTile;

// The ends of the two axes.
struct GraphRange {
  double XMax = 0;
  double YMax = 0;
};

// XMax from the threshold results; then InputItems XItem set to XMax, ComputeCore, and YMax. The
// input is left at XMax: the caller saves and restores it.
GraphRange ComputeGraphRange(Calculation& calc, Engine& engine, const GraphChoice& choice);

// Whether the range can be drawn: both ends finite and above 0.
bool GraphRangeUsable(const GraphRange& range);

// What the drawing computed, for callers that want to know more than the pixels.
struct GraphDrawn {
  int points = 0;                             // points computed in the point loop
  std::optional<long long> marker;            // pixel column of the break-even marker
  bool hatched = false;                       // whether the two fills ran
  double lastPx = 0, lastPr = 0, lastPc = 0;  // position of the last computed point
};

// Draws the whole graph screen onto page (cleared first) for a usable range. InputItems XItem is
// left at the last point's value: the caller restores it.
GraphDrawn DrawGraphPage(GraphicsPage& page, Calculation& calc, Engine& engine,
                         const GraphChoice& choice, double graphSetting, const GraphRange& range);

// The same drawing on any canvas, in the same order of steps.
GraphDrawn DrawGraphOn(GraphCanvas& canvas, Calculation& calc, Engine& engine,
                       const GraphChoice& choice, double graphSetting, const GraphRange& range);

// The scale texts beside the tick marks, and where they go on the 80 × 60 text grid.

// The scale text of value v: NumberText cut two characters after its point (so truncated to at
// most two decimals), ".00" added to a whole number, the sign blank removed. On the x axis of the
// copies graph (copiesXAxis) the text is cut before the point and gets no ".00".
std::string ScaleText(double v, bool copiesXAxis);

// A text and the text column where it starts.
struct PlacedText {
  int col = 1;
  std::string text;
};

// A y-axis scale text ending in column 12; one of 11 or more characters gets "*" as its first
// character and is cut to 11 (columns 2 to 12).
PlacedText PlaceYScaleText(std::string text);

// The x-axis scale text of tick k (1 to 8), ending in column 8k + 14, one pixel left of the tick;
// one of 8 or more characters gets "*" as its first character and is cut to 7.
PlacedText PlaceXScaleText(std::string text, int k);

}  // namespace zelvora
