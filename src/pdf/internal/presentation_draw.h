// What the presentation pictures share: their font, texts placed by an anchor, numbers as a
// German reader writes them, and the diverging colour scale.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

#include "console/graphics_page.h"
#include "pdf/german_number.h"

namespace zelvora {

enum class Anchor { kAtStart, kAtMiddle, kAtEnd };

// Sets the presentation font at size (regular or bold).
void UsePresentationFont(cairo_t* cr, double size, bool bold = false);

// A UTF-8 text with its baseline at y, starting at, centred on or ending at x.
void ShowText(cairo_t* cr, std::string_view utf8, double x, double y, Anchor anchor);

// A title from x on the baseline y in the bold font at size, made smaller where it would be
// wider than room.
void ShowTitle(cairo_t* cr, std::string_view utf8, double x, double y, double size, double room);

// The advance of a UTF-8 text in the current font.
double TextWidth(cairo_t* cr, std::string_view utf8);

void SetRgb(cairo_t* cr, Rgb c);

// "12 €": a number and its unit, or the number alone without one.
std::string WithUnit(const std::string& number, const std::string& unit);

// The colour of v on a scale that runs from deep red at -largestLoss through a pale grey at 0 to
// deep green at +largestGain, linearly in each half, so that the largest loss is as red as the
// largest gain is green; values beyond take the deep colour.
Rgb DivergingColour(double v, double largestLoss, double largestGain);

inline constexpr Rgb kPaleZero{247, 247, 247};
inline constexpr Rgb kDeepLoss{178, 24, 43};
inline constexpr Rgb kDeepGain{27, 120, 55};

}  // namespace zelvora
