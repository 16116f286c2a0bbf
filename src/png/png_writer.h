// EncodePng: the graphics page as a PNG file image (640 × 480, the 16 PC colours as a 4-bit
// palette), for "TOMPRENA.PNG" and for terminals that take PNG images.
#pragma once

#include <string>

#include "console/graphics_page.h"
#include "console/indexed_image.h"

namespace zelvora {

// The bytes of a PNG file showing the page. Throws std::bad_alloc when libpng runs out of memory.
std::string EncodePng(const GraphicsPage& page);

// The bytes of a PNG file showing a palette image (4 bits a pixel for up to 16 colours, else 8).
// Throws std::bad_alloc like the above.
std::string EncodePng(const IndexedImage& image);

}  // namespace zelvora
