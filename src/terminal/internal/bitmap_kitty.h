// The kitty graphics protocol: the page as a PNG, base64 in chunks of at most 4096 bytes, placed
// over a given number of cells or at its own size, without any reply.
#pragma once

#include <string>
#include <string_view>

#include "console/graphics_page.h"

namespace zelvora {

std::string Base64(std::string_view bytes);

// The escape sequences that show the PNG image from the cursor: stretched over cols × rows cells,
// or at its own pixel size when cols and rows are 0.
std::string KittyImage(std::string_view png, int cols, int rows);

// Deletes every image the program has shown (kitty).
std::string KittyDeleteImages();

}  // namespace zelvora
