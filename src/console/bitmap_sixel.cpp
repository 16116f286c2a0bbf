#include "console/bitmap_sixel.h"

#include <array>
#include <vector>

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

// The colour registers: PC colour n as register n, in percent of full intensity.
void AppendPalette(std::string& out) {
  for (int n = 0; n < 16; ++n) {
    const Rgb& c = PcPalette()[static_cast<std::size_t>(n)];
    out += '#';
    AppendNumber(out, n);
    out += ";2;";
    AppendNumber(out, (c.r * 100 + 127) / 255);
    out += ';';
    AppendNumber(out, (c.g * 100 + 127) / 255);
    out += ';';
    AppendNumber(out, (c.b * 100 + 127) / 255);
  }
}

// The page's pixel columns and rows that the scaled image's columns and rows show.
std::vector<int> SourceIndex(int scaled, int original) {
  std::vector<int> index(static_cast<std::size_t>(scaled));
  for (int i = 0; i < scaled; ++i)
    index[static_cast<std::size_t>(i)] =
        static_cast<int>(static_cast<long long>(i) * original / scaled);
  return index;
}

}  // namespace

std::string EncodeSixel(const GraphicsPage& page, int width, int height) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  const std::vector<int> srcX = SourceIndex(width, GraphicsPage::kWidth);
  const std::vector<int> srcY = SourceIndex(height, GraphicsPage::kHeight);
  const std::vector<std::uint8_t>& pixels = page.Pixels();

  std::string out = "\x1bP0;1;0q\"1;1;";
  AppendNumber(out, width);
  out += ';';
  AppendNumber(out, height);
  AppendPalette(out);

  // masks[colour][x]: the six-row bit mask of one band, bit 0 the top row.
  std::vector<std::array<std::uint8_t, 16>> masks(static_cast<std::size_t>(width));
  for (int top = 0; top < height; top += 6) {
    std::array<bool, 16> present{};
    for (auto& m : masks) m.fill(0);
    for (int dy = 0; dy < 6 && top + dy < height; ++dy) {
      const std::uint8_t* row =
          pixels.data() +
          static_cast<std::size_t>(srcY[static_cast<std::size_t>(top + dy)]) * GraphicsPage::kWidth;
      for (int x = 0; x < width; ++x) {
        const int colour = row[srcX[static_cast<std::size_t>(x)]] & 15;
        masks[static_cast<std::size_t>(x)][static_cast<std::size_t>(colour)] |=
            static_cast<std::uint8_t>(1 << dy);
        present[static_cast<std::size_t>(colour)] = true;
      }
    }
    bool firstColour = true;
    for (int colour = 0; colour < 16; ++colour) {
      if (!present[static_cast<std::size_t>(colour)]) continue;
      if (!firstColour) out += '$';
      firstColour = false;
      out += '#';
      AppendNumber(out, colour);
      // Runs of one character; a run of empty columns at the end is left out.
      int x = 0;
      while (x < width) {
        const std::uint8_t mask =
            masks[static_cast<std::size_t>(x)][static_cast<std::size_t>(colour)];
        int end = x + 1;
        while (end < width &&
               masks[static_cast<std::size_t>(end)][static_cast<std::size_t>(colour)] == mask)
          ++end;
        if (!(mask == 0 && end == width)) AppendRun(out, static_cast<char>('?' + mask), end - x);
        x = end;
      }
    }
    if (top + 6 < height) out += '-';
  }
  out += "\x1b\\";
  return out;
}

}  // namespace zelvora
