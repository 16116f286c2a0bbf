#include "terminal/internal/bitmap_sixel.h"

#include <algorithm>
#include <vector>

#include "terminal/internal/bitmap_scale.h"

namespace zelvora {
namespace {

void AppendNumber(std::string& out, int n) {
  out += std::to_string(n);
}

// One run of the same sixel character: "!count<ch>" when that is shorter than repeating it.
void AppendRun(std::string& out, char sixel, int count) {
  if (count >= 4) {
    out += '!';
    AppendNumber(out, count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// The colour registers: palette entry n as register n, in percent of full intensity.
void AppendPalette(std::string& out, const std::vector<Rgb>& palette) {
  for (std::size_t n = 0; n < palette.size(); ++n) {
    const Rgb& c = palette[n];
    out += '#';
    AppendNumber(out, static_cast<int>(n));
    out += ";2;";
    AppendNumber(out, (c.r * 100 + 127) / 255);
    out += ';';
    AppendNumber(out, (c.g * 100 + 127) / 255);
    out += ';';
    AppendNumber(out, (c.b * 100 + 127) / 255);
  }
}

}  // namespace

std::string EncodeSixel(const IndexedImage& image) {
  const int width = image.width, height = image.height;
  const std::size_t colours = std::max<std::size_t>(image.palette.size(), 1);
  std::string out = "\x1bP0;1;0q\"1;1;";
  AppendNumber(out, width);
  out += ';';
  AppendNumber(out, height);
  AppendPalette(out, image.palette);

  // masks[colour × width + x]: the six-row bit mask of one band, bit 0 the top row. Only the
  // colours present in a band are visited and cleared again.
  std::vector<std::uint8_t> masks(colours * static_cast<std::size_t>(width), 0);
  std::vector<bool> present(colours, false);
  std::vector<int> used;
  for (int top = 0; top < height; top += 6) {
    used.clear();
    for (int dy = 0; dy < 6 && top + dy < height; ++dy) {
      const std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(top + dy) * width;
      for (int x = 0; x < width; ++x) {
        const std::size_t colour = std::min<std::size_t>(row[x], colours - 1);
        masks[colour * width + static_cast<std::size_t>(x)] |= static_cast<std::uint8_t>(1 << dy);
        if (!present[colour]) {
          present[colour] = true;
          used.push_back(static_cast<int>(colour));
        }
      }
    }
    std::sort(used.begin(), used.end());
    bool firstColour = true;
    for (int colour : used) {
      std::uint8_t* m = masks.data() + static_cast<std::size_t>(colour) * width;
      if (!firstColour) out += '$';
      firstColour = false;
      out += '#';
      AppendNumber(out, colour);
      // Runs of one character; a run of empty columns at the end is left out.
      int x = 0;
      while (x < width) {
        const std::uint8_t mask = m[x];
        int end = x + 1;
        while (end < width && m[end] == mask) ++end;
        if (!(mask == 0 && end == width)) AppendRun(out, static_cast<char>('?' + mask), end - x);
        x = end;
      }
      std::fill_n(m, width, 0);
      present[static_cast<std::size_t>(colour)] = false;
    }
    if (top + 6 < height) out += '-';
  }
  out += "\x1b\\";
  return out;
}

std::string EncodeSixel(const GraphicsPage& page, int width, int height) {
  return EncodeSixel(ScalePage(page, width, height));
}

}  // namespace zelvora
