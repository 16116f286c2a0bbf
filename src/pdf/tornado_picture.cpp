/*
 * Draws a tornado chart: one row a bar, with the results of its two sides spreading from a common
 * base value. FrameOf first fixes the unit of size, the value axis and the plot's edges, and the
 * drawing steps then place everything through that frame. Lengths are multiples of the unit, so
 * the chart scales with the picture. The steps share the context's font and colour and paint over
 * one another, so their order in DrawTornado matters.
 */
#include "pdf/tornado_picture.h"

#include <algorithm>
#include <cmath>

#include "pdf/internal/presentation_draw.h"

namespace zelvora {
namespace {

constexpr Rgb kMinusColour{49, 104, 170};
constexpr Rgb kPlusColour{230, 133, 30};

// One broken tick gives the whole axis two decimals, so the labels match: 0, 2.5, 5 are shown as
// "0,00", "2,50", "5,00". The tolerance absorbs rounding errors from multiplying the step.
int TickDecimals(const std::vector<double>& ticks) {
  for (const double v : ticks) {
    if (std::fabs(v - std::round(v)) > 1e-9 * std::max(1.0, std::fabs(v))) return 2;
  }
  return 0;
}

// Where the chart's parts go: its unit of size, the plot's edges and the value axis.
struct TornadoFrame {
  double unit = 0, margin = 0, left = 0, right = 0, top = 0, bottom = 0;
  std::vector<double> ticks;
  int decimals = 0;
  // Maps a value linearly between the first and last tick: with ticks from 0 to 100 and edges at
  // 200 and 600, 25 lies at 300. ticks must not be empty; when they span nothing, the left edge is
  // returned.
  double XOf(double v) const {
    const double lo = ticks.front(), hi = ticks.back();
    return hi > lo ? left + (v - lo) / (hi - lo) * (right - left) : left;
  }
};

TornadoFrame FrameOf(cairo_t* cr, const TornadoContent& chart, double width, double height) {
  TornadoFrame frame;
  // The tighter direction decides: 1600 × 900 gives min(15, 20) = 15.
  frame.unit = std::min(height / 60, width / 80);
  frame.margin = 2.2 * frame.unit;
  // Starting from the base keeps it on the axis even when the results lie to one side or there are
  // no bars.
  double lo = chart.base, hi = chart.base;
  for (const TornadoBar& bar : chart.bars) {
    for (const std::optional<double>& side : {bar.minus, bar.plus}) {
      if (!side) continue;
      lo = std::min(lo, *side);
      hi = std::max(hi, *side);
    }
  }
  frame.ticks = NiceTicks(lo, hi);
  frame.decimals = TickDecimals(frame.ticks);
  // Names are measured at the largest size DrawTornadoBars uses, so they fit the column reserved
  // for them.
  UsePresentationFont(cr, 1.1 * frame.unit);
  double names = 0;
  for (const TornadoBar& bar : chart.bars) names = std::max(names, TextWidth(cr, bar.name));
  // The names end 1.0 unit left of the plot, so the longest one still stays 0.2 units inside the
  // margin.
  frame.left = frame.margin + names + 1.2 * frame.unit;
  frame.right = width - frame.margin - 2.0 * frame.unit;
  frame.top = frame.margin + 5.4 * frame.unit;
  frame.bottom = height - frame.margin - 5.0 * frame.unit;
  return frame;
}

// Title and the two sides' key.
void DrawTornadoKey(cairo_t* cr, const TornadoContent& chart, const TornadoFrame& f, double width) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  ShowTitle(cr, chart.title, f.margin, f.margin + 1.4 * f.unit, 1.6 * f.unit, width - 2 * f.margin);
  // ShowTitle leaves its bold font set. The regular one chosen here also serves the tick values in
  // DrawTornadoAxis.
  UsePresentationFont(cr, 1.1 * f.unit);
  double keyX = f.left;
  for (const auto& [colour, label] :
       {std::pair{kMinusColour, chart.minusLabel}, std::pair{kPlusColour, chart.plusLabel}}) {
    SetRgb(cr, colour);
    cairo_rectangle(cr, keyX, f.margin + 2.6 * f.unit, 1.6 * f.unit, 1.1 * f.unit);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    ShowText(cr, label, keyX + 2.1 * f.unit, f.margin + 3.5 * f.unit, Anchor::kAtStart);
    // Moves on by the label's own width, so a long first label pushes the second swatch to the
    // right.
    keyX += 2.1 * f.unit + TextWidth(cr, label) + 2.5 * f.unit;
  }
}

// Grid lines, tick values and the axis title.
void DrawTornadoAxis(cairo_t* cr, const TornadoContent& chart, const TornadoFrame& f) {
  cairo_set_line_width(cr, 0.06 * f.unit);
  // Uses the font left by DrawTornadoKey, which must therefore run first. Grey is set again in
  // each round because the label changes the colour.
  for (const double v : f.ticks) {
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_move_to(cr, f.XOf(v), f.top);
    cairo_line_to(cr, f.XOf(v), f.bottom);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
    ShowText(cr, GermanNumber(v, f.decimals), f.XOf(v), f.bottom + 1.6 * f.unit, Anchor::kAtMiddle);
  }
  UsePresentationFont(cr, 1.25 * f.unit, true);
  cairo_set_source_rgb(cr, 0, 0, 0);
  ShowText(cr, WithUnit(chart.result, chart.unit.empty() ? "" : "(" + chart.unit + ")"),
           (f.left + f.right) / 2, f.bottom + 3.6 * f.unit, Anchor::kAtMiddle);
}

// The bars, each side from the base to its result; where both lie on one side the shorter is
// drawn over the longer.
void DrawTornadoBars(cairo_t* cr, const TornadoContent& chart, const TornadoFrame& f) {
  // At least 1, so that a chart without bars does not divide by zero.
  const std::size_t n = std::max<std::size_t>(chart.bars.size(), 1);
  // Rows share the plot's height but grow no higher than 3 units. With a unit of 15 and a plot 678
  // high, 10 bars get 45 each and 20 bars get 33.9.
  const double rowHeight = std::min((f.bottom - f.top) / static_cast<double>(n), 3.0 * f.unit);
  const double thickness = 0.7 * rowHeight;
  // The names shrink with the rows once a row is lower than 1.375 units.
  UsePresentationFont(cr, std::min(1.1 * f.unit, 0.8 * rowHeight));
  for (std::size_t i = 0; i < chart.bars.size(); ++i) {
    const TornadoBar& bar = chart.bars[i];
    const double middle = f.top + (static_cast<double>(i) + 0.5) * rowHeight;
    struct Side {
      std::optional<double> result;
      Rgb colour;
    };
    std::vector<Side> sides{{bar.minus, kMinusColour}, {bar.plus, kPlusColour}};
    // The longer side comes first and is painted over by the shorter: with base 100, minus 120 and
    // plus 150, plus is drawn first and minus stays visible on it. A missing side counts as length
    // 0 and is skipped below. On equal lengths the stable sort keeps plus last, hence on top.
    std::stable_sort(sides.begin(), sides.end(), [&](const Side& a, const Side& b) {
      const double da = a.result ? std::fabs(*a.result - chart.base) : 0;
      const double db = b.result ? std::fabs(*b.result - chart.base) : 0;
      return da > db;
    });
    for (const Side& side : sides) {
      if (!side.result) continue;
      const double x1 = f.XOf(chart.base), x2 = f.XOf(*side.result);
      SetRgb(cr, side.colour);
      // A result may lie on either side of the base, so the rectangle starts at the smaller x and
      // its width is never negative.
      cairo_rectangle(cr, std::min(x1, x2), middle - thickness / 2, std::fabs(x2 - x1), thickness);
      cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The baseline sits about a third of the full font size below the row's middle, which centres
    // the letters on the bar.
    ShowText(cr, bar.name, f.left - 1.0 * f.unit, middle + 0.35 * 1.1 * f.unit, Anchor::kAtEnd);
  }
}

// The base result: a line through the bars with its value above.
void DrawTornadoBase(cairo_t* cr, const TornadoContent& chart, const TornadoFrame& f) {
  // Drawn after the bars, which would otherwise cover the line.
  const double baseX = f.XOf(chart.base);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.15 * f.unit);
  cairo_move_to(cr, baseX, f.top - 0.6 * f.unit);
  cairo_line_to(cr, baseX, f.bottom);
  cairo_stroke(cr);
  UsePresentationFont(cr, 1.0 * f.unit, true);
  // From 100 upwards the decimals are dropped: 1234.6 is shown as "1.235", 12.5 as "12,50".
  ShowText(cr,
           chart.result + " " +
               WithUnit(GermanNumber(chart.base, std::fabs(chart.base) >= 100 ? 0 : 2), chart.unit),
           baseX, f.top - 0.9 * f.unit, Anchor::kAtMiddle);
}

void DrawTornado(cairo_t* cr, const TornadoContent& chart, double width, double height) {
  const TornadoFrame frame = FrameOf(cr, chart, width, height);
  DrawTornadoKey(cr, chart, frame, width);
  DrawTornadoAxis(cr, chart, frame);
  DrawTornadoBars(cr, chart, frame);
  DrawTornadoBase(cr, chart, frame);
}

}  // namespace

// Gives round values that enclose lo and hi, using the smallest step of 1, 2, 2.5, 5 or 10 times a
// power of ten that is at least a sixth of the span. For 3 to 47 the sixth is 7.33, the step 10
// and the ticks run from 0 to 50.
std::vector<double> NiceTicks(double lo, double hi) {
  // An empty span is widened so that there is a step to compute: 50 becomes 45 to 55, and 0
  // becomes -1 to 1.
  if (!(hi > lo)) {
    const double pad = std::max(1.0, std::fabs(lo) * 0.1);
    lo -= pad;
    hi += pad;
  }
  const double rough = (hi - lo) / 6;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  // Stays in force if rounding in the logarithm leaves even ten times the power just below rough.
  double step = power * 10;
  for (const double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (f * power >= rough) {
      step = f * power;
      break;
    }
  }
  std::vector<double> ticks;
  const double first = std::floor(lo / step), last = std::ceil(hi / step);
  // Multiplying instead of adding up the step keeps errors from growing along the axis. The test
  // for 0 replaces a negative zero with a plain one.
  for (double k = first; k <= last; ++k) ticks.push_back(k * step == 0 ? 0 : k * step);
  return ticks;
}

std::string RenderTornado(const TornadoContent& chart, PictureFormat format) {
  const bool png = format == PictureFormat::kPng;
  const double w = png ? kTornadoPngWidth : kTornadoPageWidth;
  const double h = png ? kTornadoPngHeight : kTornadoPageHeight;
  // The lambda holds references to locals, which is fine because RenderPicture calls it before
  // returning.
  return RenderPicture(format, w, h, [&](cairo_t* cr) { DrawTornado(cr, chart, w, h); });
}

}  // namespace zelvora
