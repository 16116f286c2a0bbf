// An image of palette indices with its palette: the graphics page scaled for a terminal.
#pragma once

#include <cstdint>
#include <vector>

#include "console/graphics_page.h"

namespace zelvora {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // palette indices, row by row from the top left
  std::vector<Rgb> palette;          // at most 256 colours
};

}  // namespace zelvora
