// Test helper: decodes a PNG file image into RGB pixels, whatever its colour type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelvora::testing {

struct RgbImage {
  int width = 0;
  int height = 0;
  bool palette = false;  // the file held a palette image
  int paletteSize = 0;
  int bitDepth = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
  bool ok = false;
  std::string error;
};

RgbImage DecodePng(const std::string& bytes);

}  // namespace zelvora::testing
