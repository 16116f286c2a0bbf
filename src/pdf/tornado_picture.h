// The sensitivity as a tornado chart for a presentation: a bar per input from the result at -p %
// to the result at +p %, around a line at the base result, the largest effect at the top; the
// side -p % in blue, +p % in orange. PNG, PDF or SVG through cairo.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pdf/picture_surface.h"

namespace zelvora {

struct TornadoBar {
  std::string name;                   // UTF-8, left of the bar
  std::optional<double> minus, plus;  // the result at -p % and +p %; none: that side is empty
};

struct TornadoContent {
  std::string title;                  // UTF-8, the first line
  std::string result;                 // "Gewinn"
  std::string unit;                   // of the result: "€", "%", "Expl." or ""
  std::string minusLabel, plusLabel;  // "−10 %", "+10 %"
  double base = 0;
  std::vector<TornadoBar> bars;  // from the top
};

// The ticks of an axis from lo to hi: multiples of 1, 2, 2.5 or 5 times a power of ten, about
// six of them, covering [lo, hi].
std::vector<double> NiceTicks(double lo, double hi);

inline constexpr double kTornadoPageWidth = 841.890;  // A4 landscape, in points
inline constexpr double kTornadoPageHeight = 595.276;
inline constexpr int kTornadoPngWidth = 1600;
inline constexpr int kTornadoPngHeight = 1131;

// The bytes of the picture (PNG: kTornadoPngWidth × kTornadoPngHeight). Throws a
// PlatformFailure when the font is missing or cairo fails.
std::string RenderTornado(const TornadoContent& chart, PictureFormat format);

}  // namespace zelvora
