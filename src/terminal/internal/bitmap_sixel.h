// Sixel encoding of the graphics page: a DCS string with the image's palette as colour registers
// (the 16 PC colours first), the page scaled by ScalePage, bands of six rows with run-length
// compression.
#pragma once

#include <string>

#include "console/graphics_page.h"
#include "console/indexed_image.h"

namespace zelvora {

// The sixel image of a palette image.
std::string EncodeSixel(const IndexedImage& image);

// The sixel image of the page at width × height pixels (each at least 1).
std::string EncodeSixel(const GraphicsPage& page, int width, int height);

}  // namespace zelvora
