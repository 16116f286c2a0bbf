/*
 * Maps a PC colour to one readable on white paper, darkening the palette colour step by step until
 * its contrast, computed from sRGB luminance, is high enough.
 */
#include "pdf/internal/paper_colours.h"

#include <algorithm>
#include <cmath>

namespace zelvora {
namespace {

constexpr double kReadable = 4.5;
constexpr Rgb kPaper{255, 255, 255};

double Luminance(Rgb c) {
  const auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

Rgb Scaled(Rgb c, double f) {
  const auto part = [f](int v) { return static_cast<std::uint8_t>(std::lround(v * f)); };
  return {part(c.r), part(c.g), part(c.b)};
}

}  // namespace

double ContrastRatio(Rgb a, Rgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  // Black against white gives 1.05 / 0.05 = 21, and the order of the arguments does not matter.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb PaperColour(int pc) {
  // Keeps the palette index within 0 to 15.
  pc &= 15;
  if (pc == 0) return kPaper;
  if (pc == 15) return {0, 0, 0};
  const Rgb screen = PcPalette()[static_cast<std::size_t>(pc)];
  // Counting down from 100 returns the brightest step that passes.
  for (int percent = 100; percent > 0; --percent) {
    const Rgb c = Scaled(screen, percent / 100.0);
    if (ContrastRatio(c, kPaper) >= kReadable) return c;
  }
  return {0, 0, 0};
}

}  // namespace zelvora
