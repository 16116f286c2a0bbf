// The notice shown at start where the terminal keeps F1 or F10 for itself: it covers the first
// row of the function-key bar until the first key, so that the user learns that Alt-1 and Alt-0
// stand in for those keys without the program's own screens changing.
#pragma once

#include <string_view>

#include "console/text_screen.h"

namespace zelvora {

// The row the notice covers and the column it starts in (those of the function-key bar).
inline constexpr int kNoticeRow = 32;
inline constexpr int kNoticeCol = 4;

// Whether the screen shows the function-key bar, whose first row begins "F1 = Hilfe": only then
// is there room for the notice (not over a dialog's prompt or on the 25-row screens).
bool ShowsKeyBar(const TextScreen& text);

// The screen with the notice (code page 437) on the bar's first row from its column to column 79,
// in the bar's colours; cursor as before.
TextScreen WithNotice(const TextScreen& text, std::string_view notice);

}  // namespace zelvora
