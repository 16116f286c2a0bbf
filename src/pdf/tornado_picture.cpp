#include "pdf/tornado_picture.h"

#include <algorithm>
#include <cmath>

#include "pdf/internal/presentation_draw.h"

namespace zelvora {
namespace {

constexpr Rgb kMinusColour{49, 104, 170};
constexpr Rgb kPlusColour{230, 133, 30};

int TickDecimals(const std::vector<double>& ticks) {
  for (const double v : ticks) {
    if (std::fabs(v - std::round(v)) > 1e-9 * std::max(1.0, std::fabs(v))) return 2;
  }
  return 0;
}

void DrawTornado(cairo_t* cr, const TornadoContent& chart, double width, double height) {
  const double unit = std::min(height / 60, width / 80);
  const double margin = 2.2 * unit;
  double lo = chart.base, hi = chart.base;
  for (const TornadoBar& bar : chart.bars) {
    for (const std::optional<double>& side : {bar.minus, bar.plus}) {
      if (!side) continue;
      lo = std::min(lo, *side);
      hi = std::max(hi, *side);
    }
  }
  const std::vector<double> ticks = NiceTicks(lo, hi);
  const double axisLo = ticks.front(), axisHi = ticks.back();
  const int decimals = TickDecimals(ticks);

  UsePresentationFont(cr, 1.1 * unit);
  double names = 0;
  for (const TornadoBar& bar : chart.bars) names = std::max(names, TextWidth(cr, bar.name));
  const double left = margin + names + 1.2 * unit;
  const double right = width - margin - 2.0 * unit;
  const double top = margin + 5.4 * unit;
  const double bottom = height - margin - 5.0 * unit;
  const auto xOf = [&](double v) {
    return axisHi > axisLo ? left + (v - axisLo) / (axisHi - axisLo) * (right - left) : left;
  };

  // Title and the two sides' key.
  cairo_set_source_rgb(cr, 0, 0, 0);
  ShowTitle(cr, chart.title, margin, margin + 1.4 * unit, 1.6 * unit, width - 2 * margin);
  UsePresentationFont(cr, 1.1 * unit);
  double keyX = left;
  for (const auto& [colour, label] :
       {std::pair{kMinusColour, chart.minusLabel}, std::pair{kPlusColour, chart.plusLabel}}) {
    SetRgb(cr, colour);
    cairo_rectangle(cr, keyX, margin + 2.6 * unit, 1.6 * unit, 1.1 * unit);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    ShowText(cr, label, keyX + 2.1 * unit, margin + 3.5 * unit, Anchor::kAtStart);
    keyX += 2.1 * unit + TextWidth(cr, label) + 2.5 * unit;
  }

  // Grid lines and tick values.
  cairo_set_line_width(cr, 0.06 * unit);
  for (const double v : ticks) {
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_move_to(cr, xOf(v), top);
    cairo_line_to(cr, xOf(v), bottom);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
    ShowText(cr, GermanNumber(v, decimals), xOf(v), bottom + 1.6 * unit, Anchor::kAtMiddle);
  }
  UsePresentationFont(cr, 1.25 * unit, true);
  cairo_set_source_rgb(cr, 0, 0, 0);
  ShowText(cr, WithUnit(chart.result, chart.unit.empty() ? "" : "(" + chart.unit + ")"),
           (left + right) / 2, bottom + 3.6 * unit, Anchor::kAtMiddle);

  // The bars, each side from the base to its result; where both lie on one side the shorter is
  // drawn over the longer.
  const std::size_t n = std::max<std::size_t>(chart.bars.size(), 1);
  const double rowHeight = std::min((bottom - top) / static_cast<double>(n), 3.0 * unit);
  const double thickness = 0.7 * rowHeight;
  UsePresentationFont(cr, std::min(1.1 * unit, 0.8 * rowHeight));
  for (std::size_t i = 0; i < chart.bars.size(); ++i) {
    const TornadoBar& bar = chart.bars[i];
    const double middle = top + (static_cast<double>(i) + 0.5) * rowHeight;
    struct Side {
      std::optional<double> result;
      Rgb colour;
    };
    std::vector<Side> sides{{bar.minus, kMinusColour}, {bar.plus, kPlusColour}};
    std::stable_sort(sides.begin(), sides.end(), [&](const Side& a, const Side& b) {
      const double da = a.result ? std::fabs(*a.result - chart.base) : 0;
      const double db = b.result ? std::fabs(*b.result - chart.base) : 0;
      return da > db;
    });
    for (const Side& side : sides) {
      if (!side.result) continue;
      const double x1 = xOf(chart.base), x2 = xOf(*side.result);
      SetRgb(cr, side.colour);
      cairo_rectangle(cr, std::min(x1, x2), middle - thickness / 2, std::fabs(x2 - x1), thickness);
      cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    ShowText(cr, bar.name, left - 1.0 * unit, middle + 0.35 * 1.1 * unit, Anchor::kAtEnd);
  }

  // The base result.
  const double baseX = xOf(chart.base);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.15 * unit);
  cairo_move_to(cr, baseX, top - 0.6 * unit);
  cairo_line_to(cr, baseX, bottom);
  cairo_stroke(cr);
  UsePresentationFont(cr, 1.0 * unit, true);
  ShowText(cr,
           chart.result + " " +
               WithUnit(GermanNumber(chart.base, std::fabs(chart.base) >= 100 ? 0 : 2), chart.unit),
           baseX, top - 0.9 * unit, Anchor::kAtMiddle);
}

}  // namespace

std::vector<double> NiceTicks(double lo, double hi) {
  if (!(hi > lo)) {
    const double pad = std::max(1.0, std::fabs(lo) * 0.1);
    lo -= pad;
    hi += pad;
  }
  const double rough = (hi - lo) / 6;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power * 10;
  for (const double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (f * power >= rough) {
      step = f * power;
      break;
    }
  }
  std::vector<double> ticks;
  const double first = std::floor(lo / step), last = std::ceil(hi / step);
  for (double k = first; k <= last; ++k) ticks.push_back(k * step == 0 ? 0 : k * step);
  return ticks;
}

std::string RenderTornado(const TornadoContent& chart, PictureFormat format) {
  const bool png = format == PictureFormat::kPng;
  const double w = png ? kTornadoPngWidth : kTornadoPageWidth;
  const double h = png ? kTornadoPngHeight : kTornadoPageHeight;
  return RenderPicture(format, w, h, [&](cairo_t* cr) { DrawTornado(cr, chart, w, h); });
}

}  // namespace zelvora
