// Sixel encoding of the graphics page: a DCS string with the 16 PC colours as colour registers
// 0-15, the page scaled (nearest pixel) to width × height, bands of six rows with run-length
// compression.
#pragma once

#include <string>

#include "console/graphics_page.h"

namespace zelvora {

// The sixel image of the page at width × height pixels (each at least 1).
std::string EncodeSixel(const GraphicsPage& page, int width, int height);

}  // namespace zelvora
