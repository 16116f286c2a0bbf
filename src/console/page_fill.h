// The flood fill of the graphics page, on the page's own memory: which pixels the fill reaches is
// decided with a bit a pixel, so that the fill reads and writes little besides what it paints.
#pragma once

#include <cstdint>

#include "console/graphics_page.h"

namespace zelvora {

// The memory of a GraphicsPage as the fill writes it: colours and kinds row by row, and a bit for
// each 64-pixel chunk of a row that the page must reset at its next Clear.
struct FillTarget {
  std::uint8_t* pixels;
  PixelKind* kinds;
  std::uint16_t* dirtyChunks;
};

// Paints every pixel reachable from the seed (on the page, not of the border colour) through
// horizontally or vertically adjacent pixels not of the border colour, with the tile's colour for
// that pixel and the kind kFill. Reachability is decided on the page as it was before the fill.
void FillArea(const FillTarget& page, int x, int y, const FillTile& tile, std::uint8_t border);

}  // namespace zelvora
