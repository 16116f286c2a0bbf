#include "terminal/internal/terminal_colours.h"

#include <algorithm>
#include <cstdlib>

namespace zelvora {

ColourDepth DepthFor(int colours, int pairs) {
  if (colours >= 16 && pairs >= 128) return ColourDepth::k16;
  if (colours >= 8 && pairs >= 64) return ColourDepth::k8;
  return ColourDepth::kNone;
}

bool BrightBackgroundsFor(ColourDepth depth, int pairs) {
  return depth == ColourDepth::k16 && pairs >= 256;
}

int AnsiColour(int pc) {
  pc &= 15;
  // PC: bit 0 blue, bit 2 red; ANSI: bit 0 red, bit 2 blue.
  return (pc & 0b1010) | ((pc & 1) << 2) | ((pc >> 2) & 1);
}

CellStyle StyleFor(int fg, int bg, ColourDepth depth, bool brightBackgrounds) {
  fg &= 15;
  bg &= 15;
  if (!brightBackgrounds) bg &= 7;
  CellStyle style;
  if (depth == ColourDepth::k8) {
    int f = fg & 7;
    style.bold = fg >= 8;
    if (f == bg && !style.bold) {
      style.blank = true;
      f = bg == 0 ? 7 : 0;
    } else if (f == 0 && bg == 0) {
      // Dark grey on black: bold black is unreliable and pair 0 is taken; light grey comes
      // closest.
      f = 7;
      style.bold = false;
    }
    style.pair = bg * 8 + f;
    return style;
  }
  if (depth == ColourDepth::kNone) return style;
  int f = fg;
  if (f == bg) {
    style.blank = true;
    f = bg == 0 ? 7 : 0;
  }
  style.pair = bg * 16 + f;
  return style;
}

CellStyle TextStyle(int attr, ColourDepth depth) {
  return StyleFor(attr & 15, (attr >> 4) & 7, depth, false);
}

int PairCount(ColourDepth depth, bool brightBackgrounds) {
  switch (depth) {
    case ColourDepth::k16: return brightBackgrounds ? 256 : 128;
    case ColourDepth::k8: return 64;
    case ColourDepth::kNone: return 0;
  }
  return 0;
}

PairColours ColoursOfPair(int pair, ColourDepth depth) {
  if (depth == ColourDepth::k8) return {AnsiColour(pair % 8), AnsiColour(pair / 8)};
  return {AnsiColour(pair % 16), AnsiColour(pair / 16)};
}

ColourMode ModeFor(int colours, bool rgbFlag) {
  if (rgbFlag || colours >= 0x1000000) return ColourMode::kDirect;
  if (colours >= 256) return ColourMode::kCube;
  return ColourMode::kPalette;
}

std::vector<std::string> PreferredTerminals(std::string_view term, std::string_view colorterm) {
  std::vector<std::string> names;
  if (term.empty()) return names;
  if ((colorterm == "truecolor" || colorterm == "24bit") && !term.ends_with("-direct")) {
    std::string base(term);
    for (std::string_view suffix : {"-256color", "-88color", "-16color", "-color"}) {
      if (base.ends_with(suffix)) {
        base.resize(base.size() - suffix.size());
        break;
      }
    }
    if (base == "xterm-kitty") base = "kitty";
    names.push_back(base + "-direct");
  }
  if (term == "xterm") names.emplace_back("xterm-16color");
  return names;
}

int PcRgb(int pc) {
  pc &= 15;
  if (pc == 6) return 0xAA5500;  // brown: the PC halves the green of dark yellow
  const int on = pc >= 8 ? 0xFF : 0xAA;
  const int off = pc >= 8 ? 0x55 : 0x00;
  const int red = pc & 4 ? on : off;
  const int green = pc & 2 ? on : off;
  const int blue = pc & 1 ? on : off;
  return red << 16 | green << 8 | blue;
}

namespace {

// The 256-colour table: 16 + 36 r + 6 g + b for the cube, 232 + k (grey 8 + 10 k) for the ramp.
constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};

int NearestLevel(int v) {
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (std::abs(kCubeLevels[i] - v) < std::abs(kCubeLevels[best] - v)) best = i;
  }
  return best;
}

int DistanceSquared(int r, int g, int b, int r2, int g2, int b2) {
  return (r - r2) * (r - r2) + (g - g2) * (g - g2) + (b - b2) * (b - b2);
}

int NearestOf256(int rgb) {
  const int r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
  const int ri = NearestLevel(r), gi = NearestLevel(g), bi = NearestLevel(b);
  const int cube = 16 + 36 * ri + 6 * gi + bi;
  const int cubeDistance =
      DistanceSquared(r, g, b, kCubeLevels[ri], kCubeLevels[gi], kCubeLevels[bi]);
  const int grey = std::clamp(((r + g + b) / 3 - 8 + 5) / 10, 0, 23);
  const int level = 8 + 10 * grey;
  const int greyDistance = DistanceSquared(r, g, b, level, level, level);
  return greyDistance < cubeDistance ? 232 + grey : cube;
}

}  // namespace

int TerminalColour(int ansi, ColourMode mode) {
  switch (mode) {
    case ColourMode::kPalette: return ansi;
    case ColourMode::kCube: return NearestOf256(PcRgb(AnsiColour(ansi)));
    case ColourMode::kDirect: {
      const int rgb = PcRgb(AnsiColour(ansi));
      return rgb < 256 ? rgb | 0x100 : rgb;
    }
  }
  return ansi;
}

}  // namespace zelvora
