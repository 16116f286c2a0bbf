/*
 * Text, number and colour helpers for pictures drawn on a cairo context. The text functions
 * measure and draw with the font currently set on the context, so UsePresentationFont has to come
 * before TextWidth or ShowText; ShowTitle sets its own and leaves it set. The number and colour
 * functions work on values alone and touch no context.
 */
#include "pdf/internal/presentation_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pdf/internal/pdf_font.h"

namespace zelvora {

void UsePresentationFont(cairo_t* cr, double size, bool bold) {
  cairo_set_font_face(cr, PresentationFontFace(bold));
  cairo_set_font_size(cr, size);
  // Unhinted metrics: a text measures the same on every surface, so that the layout of a PNG,
  // a PDF and an SVG is one.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  // cairo_set_font_options took a copy, so the options are released here.
  cairo_font_options_destroy(options);
}

double TextWidth(cairo_t* cr, std::string_view utf8) {
  // cairo wants a terminated string, which a view need not be.
  const std::string text(utf8);
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, text.c_str(), &extents);
  return extents.x_advance;
}

void ShowText(cairo_t* cr, std::string_view utf8, double x, double y, Anchor anchor) {
  const std::string text(utf8);
  const double width = anchor == Anchor::kAtStart ? 0 : TextWidth(cr, text);
  cairo_move_to(cr,
                anchor == Anchor::kAtStart    ? x
                : anchor == Anchor::kAtMiddle ? x - width / 2
                                              : x - width,
                y);
  cairo_show_text(cr, text.c_str());
  // cairo_show_text leaves the current point behind the text; clearing it keeps a later line from
  // starting there.
  cairo_new_path(cr);
}

void ShowTitle(cairo_t* cr, std::string_view utf8, double x, double y, double size, double room) {
  UsePresentationFont(cr, size, true);
  const double width = TextWidth(cr, utf8);
  // Width grows in step with the size: at size 20, a title 500 wide with room for 400 is set at
  // 16.
  if (width > room && width > 0) UsePresentationFont(cr, size * room / width, true);
  ShowText(cr, utf8, x, y, Anchor::kAtStart);
}

void SetRgb(cairo_t* cr, Rgb c) {
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

std::string GermanNumber(double v, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(v));
  std::string digits = buffer;
  const std::size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A point goes in wherever a multiple of three digits remains: 1234567.5 with one decimal
    // gives "1.234.567,5".
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += '.';
    grouped += whole[i];
  }
  // Judged on the rounded digits, so that -0.001 with two decimals gives "0,00" and no minus sign.
  const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                    fraction.find_first_not_of('0') == std::string::npos;
  std::string out = (v < 0 && !zero ? "−" : "") + grouped;
  if (!fraction.empty()) out += "," + fraction;
  return out;
}

std::string WithUnit(const std::string& number, const std::string& unit) {
  return unit.empty() ? number : number + " " + unit;
}

// Losses and gains are scaled apart: -50 with a largest loss of 200 goes a quarter of the way from
// pale to deep. Values beyond the largest stop at the deep colour, and a largest of 0 gives the
// pale one.
Rgb DivergingColour(double v, double largestLoss, double largestGain) {
  const double largest = v < 0 ? largestLoss : largestGain;
  const double t = largest > 0 ? std::min(std::fabs(v) / largest, 1.0) : 0;
  const Rgb deep = v < 0 ? kDeepLoss : kDeepGain;
  const auto mix = [t](std::uint8_t pale, std::uint8_t full) {
    return static_cast<std::uint8_t>(std::lround(pale + (full - pale) * t));
  };
  return {mix(kPaleZero.r, deep.r), mix(kPaleZero.g, deep.g), mix(kPaleZero.b, deep.b)};
}

}  // namespace zelvora
