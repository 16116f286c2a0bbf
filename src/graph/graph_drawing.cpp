/*
 * Draws the revenue and cost curves of a calculation with axes, hatching and texts.
 * ComputeGraphRange finds the axis ends, GraphRangeUsable tells whether they can serve as divisors
 * for the scales, and DrawGraphOn then draws layer by layer. DrawCurves passes the last curve
 * position on in GraphDrawn, from which the closing lines and the fills start. The computing
 * writes to the chosen input item and the results of calc, so a caller that still needs its own
 * values has to keep them.
 */
#include "graph/graph_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "model/number_text.h"

namespace zelvora {
namespace {

using G = GraphGeometry;
using C = GraphColours;

// Above zero, because on the copies graph the per-copy values are divided by the number of copies.
constexpr double kFirstX = 0.00000001;
constexpr int kYDivisions = 13;
constexpr int kXDivisions = 8;

// A text too long for its place: "*" first, then cut to width.
std::string Overflowed(std::string text, std::size_t width) {
  // Needs a text that is not empty. "123456789012" at width 11 becomes "*2345678901".
  text[0] = '*';
  text.resize(width);
  return text;
}

constexpr FillTile MakeTile(std::uint8_t colour) {
  FillTile tile{};
  for (auto& row : tile) row = {colour, 0, 0, 0, colour, 0, 0, 0};
  return tile;
}

// A white line between two real positions.
void DrawLine(GraphCanvas& page, GraphPoint a, GraphPoint b, std::uint16_t pattern = kSolidLine) {
  page.Line(a, b, C::Line, pattern);
}

void Fill(GraphCanvas& page, GraphPoint seed, const FillTile& tile) {
  // The fill stops at the colour DrawLine uses, so the lines around an area must be drawn before
  // it is filled.
  page.Fill(seed, tile, C::Line);
}

bool InPlotHeight(double y) {
  // False for a position that is not a number, so such a point draws no line.
  return G::PlotTop <= y && y <= G::PlotBottom;
}

void DrawAxesAndTicks(GraphCanvas& page) {
  DrawLine(page, {G::PlotLeft, G::PlotTop}, {G::PlotLeft, G::PlotBottom});
  DrawLine(page, {G::PlotLeft, G::PlotBottom}, {G::PlotRight, G::PlotBottom});
  for (int y = G::PlotTop; y <= 416; y += 32) {
    DrawLine(page, {G::PlotLeft - 4.0, double(y)}, {G::PlotLeft + 4.0, double(y)});
  }
  for (int x = G::PlotRight; x >= 144; x -= 64) {
    DrawLine(page, {double(x), G::PlotBottom - 4.0}, {double(x), G::PlotBottom + 4.0});
  }
}

// Revenue and cost at one point of the curves, per sold copy when the graph shows them so.
struct CurvePoint {
  double x, revenue, cost;
};

// The points of the curves: x accumulated from 10^-8 in steps of sampleStep, one ComputeCore a
// point. The curves need only revenue and cost, so each point computes only as far as those, and
// the last point is then computed in full, which leaves every result as a ComputeCore at each
// point would. All points are computed before any is drawn, so that the processor can overlap
// the long chains of dependent steps of successive points; a failure of the computing ends the
// run, so no drawing is lost by it.
std::vector<CurvePoint> ComputeCurvePoints(Calculation& calc, Engine& engine,
                                           const GraphChoice& choice, double sampleStep,
                                           double xMax) {
  double& input = calc.InputItems[choice.XItem].value;
  std::vector<CurvePoint> points;
  // With step 1 there is about one point per pixel column; the two spare places allow for the
  // first point and the rounding of the summed x.
  points.reserve(static_cast<std::size_t>(G::PlotRight - G::PlotLeft) + 2);
  for (double x = kFirstX; x <= xMax; x += sampleStep) {
    input = x;
    ComputeRevenueAndCost(calc, engine);
    CurvePoint& p = points.emplace_back(
        CurvePoint{x, calc.ResultItems[Result::kUmsatz].value, engine.TotalCost});
    // On the copies graph the divisor is the x just set; on the price graph it is the same for
    // every point.
    if (choice.PerCopy) {
      p.revenue /= calc.InputItems[Input::kVerkaufsauflage].value;
      p.cost /= calc.InputItems[Input::kVerkaufsauflage].value;
    }
  }
  // Without a point, calc has not been touched here.
  if (!points.empty()) {
    input = points.back().x;
    ComputeCore(calc, engine);
  }
  return points;
}

// The point loop: the two curves, the break-even marker and, on the copies graph per copy, the
// cost line to the y axis.
GraphDrawn DrawCurves(GraphCanvas& page, Calculation& calc, Engine& engine,
                      const GraphChoice& choice, int step, const GraphRange& range) {
  const bool copiesPerCopy = choice.XItem == 1 && choice.PerCopy;
  // Multiplied by xScale this gives exactly step, so step 4 puts the points four pixels apart.
  const double sampleStep = range.XMax / (static_cast<double>(G::PlotRight - G::PlotLeft) / step);
  const double xScale = (G::PlotRight - G::PlotLeft) / range.XMax;
  // Negative, because y grows downwards on the page: 0 lands on PlotBottom and YMax on PlotTop.
  const double yScale = (G::PlotTop - G::PlotBottom) / range.YMax;

  GraphDrawn drawn;
  bool firstDrawn = false, costLineDrawn = false;
  double prevPx = 0, prevPr = 0, prevPc = 0;
  for (const CurvePoint& point : ComputeCurvePoints(calc, engine, choice, sampleStep, range.XMax)) {
    ++drawn.points;
    const double x = point.x, r = point.revenue, c = point.cost;
    const double px = xScale * x + G::PlotLeft;
    const double pr = yScale * r + G::PlotBottom;
    const double pc = yScale * c + G::PlotBottom;

    // A point on or beyond the side borders draws nothing and only becomes the previous position.
    if (G::PlotLeft < px && px < G::PlotRight) {
      if (!firstDrawn) {
        // The first point inside is its own predecessor, so no line comes in from outside the
        // plot.
        prevPx = px, prevPr = pr, prevPc = pc;
        firstDrawn = true;
      }
      if (InPlotHeight(pr)) DrawLine(page, {prevPx, prevPr}, {px, pr});
      if (InPlotHeight(pc)) {
        DrawLine(page, {prevPx, prevPc}, {px, pc});
        if (copiesPerCopy && !costLineDrawn) DrawLine(page, {px, pc}, {G::PlotLeft, pc});
        // Set at the first cost point within the plot height, so that at most one line runs to the
        // y axis.
        costLineDrawn = true;
      }
      // A smaller y is a larger amount, so this is the first point where revenue has reached cost.
      if (!drawn.marker && pr <= pc && InPlotHeight(pr)) {
        DrawLine(page, {px, pr}, {px, G::PlotBottom});
        drawn.marker = ToPixel(px);
      }
    }
    prevPx = px, prevPr = pr, prevPc = pc;
  }
  // Taken from the last point and not from XMax, since the summed x can stop up to a step short of
  // it.
  drawn.lastPx = prevPx, drawn.lastPr = prevPr, drawn.lastPc = prevPc;
  return drawn;
}

void DrawClosingLines(GraphCanvas& page, const GraphDrawn& d, bool copiesPerCopy) {
  // The solid line joins the two curve ends and so gives the profit fill its right border;
  // DrawHatching starts that fill one pixel to the left of it.
  DrawLine(page, {d.lastPx, d.lastPr}, {d.lastPx, d.lastPc});
  DrawLine(page, {d.lastPx, d.lastPc}, {d.lastPx, G::PlotBottom}, kDottedLine);
  if (!copiesPerCopy) DrawLine(page, {G::PlotLeft, d.lastPr}, {d.lastPx, d.lastPr}, kDottedLine);
}

void DrawHatching(GraphCanvas& page, const GraphDrawn& d, bool copiesPerCopy) {
  // Ten pixels below the end of the revenue curve lies between the curves when cost ends further
  // down than that.
  Fill(page, {d.lastPx - 1, d.lastPr + 10}, ProfitTile);
  // The loss seed lies beside the y axis, near the top for copies per copy and near the bottom
  // otherwise.
  Fill(page, {G::PlotLeft + 1.0, copiesPerCopy ? 26.0 : 422.0}, LossTile);
}

void DrawScaleTexts(GraphCanvas& page, const GraphChoice& choice, const GraphRange& range) {
  const double yStep = range.YMax / kYDivisions;
  for (int k = kYDivisions; k >= 1; --k) {
    const PlacedText t = PlaceYScaleText(ScaleText(k * yStep, false));
    // Four text rows of 8 pixels match the 32 pixels between ticks: k = 13 goes to row 3 and k = 1
    // to row 51.
    page.Text(3 + 4 * (kYDivisions - k), t.col, t.text, C::Text);
  }
  const double xStep = range.XMax / kXDivisions;
  for (int k = kXDivisions; k >= 1; --k) {
    const PlacedText t = PlaceXScaleText(ScaleText(k * xStep, choice.XItem == 1), k);
    page.Text(57, t.col, t.text, C::Text);
  }
}

void DrawTitleAndCaption(GraphCanvas& page, const Calculation& calc, const GraphChoice& choice) {
  std::string title = calc.TitleLine;
  title.resize(kTitleWidth, ' ');
  // 14 blanks, the 65 characters of the title and one more blank fill the 80 columns of the row.
  page.Text(1, 1, std::string(14, ' ') + title + " ", C::Title);

  // The trailing blanks make the variants equally long: 3 + 39 + 38 characters, again a full row.
  std::string caption = "   ";
  caption += choice.XItem == 0 ? "Ladenpreis-Grafik   (X-Achse = Preise, "
                               : "Auflagen-Grafik   (X-Achse = Auflagen, ";
  caption += choice.PerCopy ? Cp437("Y-Achse = Stückumsatz/Stückkosten)    ")
                            : Cp437("Y-Achse = Gesamtumsatz/Gesamtkosten)  ");
  page.Text(60, 1, caption, C::Heading);
}

}  // namespace

// " 1234.567" becomes "1234.56", or "1234" for copies, and " 40" becomes "40.00". A text with a
// single decimal keeps just that one.
std::string ScaleText(double v, bool copiesXAxis) {
  std::string text = NumberText(v);
  const std::size_t point = text.find('.');
  if (point != std::string::npos) {
    // Two decimals at most, cut rather than rounded; copies get none.
    text.resize(std::min(text.size(), copiesXAxis ? point : point + 3));
  } else if (!copiesXAxis) {
    text += ".00";
  }
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

// Texts of up to 10 characters end in column 12, so "250.00" starts in column 7; longer ones are
// marked and start in column 2.
PlacedText PlaceYScaleText(std::string text) {
  constexpr int kLastCol = 12;
  constexpr std::size_t kWidth = 11;
  if (text.size() < kWidth) {
    // Worked out before the move, after which the size of text can no longer be relied on.
    const int col = kLastCol + 1 - static_cast<int>(text.size());
    return {col, std::move(text)};
  }
  return {kLastCol + 1 - static_cast<int>(kWidth), Overflowed(std::move(text), kWidth)};
}

PlacedText PlaceXScaleText(std::string text, int k) {
  // Eight columns of 8 pixels match the 64 pixels between ticks. For k = 2 the text ends in column
  // 30, so "1500.00" starts in column 24.
  const int lastCol = 8 * k + 14;
  constexpr std::size_t kWidth = 7;
  if (text.size() <= kWidth) {
    const int col = lastCol + 1 - static_cast<int>(text.size());
    return {col, std::move(text)};
  }
  return {lastCol + 1 - static_cast<int>(kWidth), Overflowed(std::move(text), kWidth)};
}

const FillTile ProfitTile = MakeTile(10);
const FillTile LossTile = MakeTile(12);

GraphRange ComputeGraphRange(Calculation& calc, Engine& engine, const GraphChoice& choice) {
  GraphRange range;
  // Adding XItem picks the end result of the chosen axis: 16 or 17, with DbGraph 24 or 25.
  const int end = (choice.DbGraph ? 24 : 16) + choice.XItem;
  // Read from the results as the caller left them, so calc must have been computed before;
  // ComputeCore then runs with this end value as input.
  range.XMax = calc.ResultItems[end].value;
  calc.InputItems[choice.XItem].value = range.XMax;
  ComputeCore(calc, engine);
  const double revenue = calc.ResultItems[Result::kUmsatz].value;
  // The total graph takes the revenue at the right end as its top, so the revenue curve reaches
  // full height there.
  if (!choice.PerCopy) {
    range.YMax = revenue;
  } else if (choice.XItem == 0) {
    range.YMax = revenue / calc.InputItems[Input::kVerkaufsauflage].value;
  } else {
    range.YMax = calc.InputItems[Input::kLadenpreis].value;
  }
  return range;
}

bool GraphRangeUsable(const GraphRange& range) {
  // isfinite also turns away values that are not a number; zero would leave the scales without a
  // divisor.
  return std::isfinite(range.XMax) && range.XMax > 0 && std::isfinite(range.YMax) && range.YMax > 0;
}

GraphDrawn DrawGraphPage(GraphicsPage& page, Calculation& calc, Engine& engine,
                         const GraphChoice& choice, double graphSetting, const GraphRange& range) {
  PixelCanvas canvas(page);
  return DrawGraphOn(canvas, calc, engine, choice, graphSetting, range);
}

GraphDrawn DrawGraphOn(GraphCanvas& page, Calculation& calc, Engine& engine,
                       const GraphChoice& choice, double graphSetting, const GraphRange& range) {
  // The fraction is dropped first, so 2.9 counts as 2. Settings 1 to 8 give the pixels between
  // points and are hatched; 9 takes every pixel and leaves the hatching out.
  const int setting = std::clamp(static_cast<int>(graphSetting), 1, 9);
  const int step = setting == 9 ? 1 : setting;
  const bool copiesPerCopy = choice.XItem == 1 && choice.PerCopy;

  page.Clear();
  page.Rect(0, 0, GraphicsPage::kWidth - 1, GraphicsPage::kHeight - 1, C::Border);
  DrawAxesAndTicks(page);
  GraphDrawn drawn = DrawCurves(page, calc, engine, choice, step, range);
  // Without points GraphDrawn holds no curve end to draw from.
  if (drawn.points > 0) {
    DrawClosingLines(page, drawn, copiesPerCopy);
    if (setting < 9) {
      DrawHatching(page, drawn, copiesPerCopy);
      drawn.hatched = true;
    }
  }
  DrawScaleTexts(page, choice, range);
  DrawTitleAndCaption(page, calc, choice);
  return drawn;
}

}  // namespace zelvora
