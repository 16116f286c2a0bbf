// The graphics page scaled to the pixel size a terminal shows it at, without ever changing a
// glyph: an enlargement copies pixels (each image pixel shows the page pixel under its centre,
// so every page pixel shows at least once and a whole factor gives exact squares); a reduction
// takes for each image pixel the mean of the page pixels it covers, weighted by the covered area
// (a box filter), so that no pixel row or column of a glyph is dropped.
//
// The palette: the 16 PC colours as entries 0-15 and, when the page is made smaller, each of the
// colours 1-15 at 15 steps between black and itself (entry 16 + 15 × (colour − 1) + step − 1 for
// step/16 of the colour). A mean of one colour and black takes its nearest step; a mean of other
// colours the nearest entry.
#pragma once

#include "console/graphics_page.h"
#include "console/indexed_image.h"

namespace zelvora {

// The page at width × height pixels (each at least 1).
IndexedImage ScalePage(const GraphicsPage& page, int width, int height);

// The image with rows of palette entry 0 (black) below it up to height rows (none when it has as
// many already).
IndexedImage WithBlackRowsBelow(IndexedImage image, int height);

// Palette entries for the PC colours mixed with black.
inline constexpr int kMixSteps = 16;
inline constexpr int MixEntry(int colour, int step) {
  return 16 + (kMixSteps - 1) * (colour - 1) + step - 1;
}

}  // namespace zelvora
