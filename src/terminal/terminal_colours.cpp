#include "terminal/internal/terminal_colours.h"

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

bool IsDirectColour(int colours, bool rgbFlag) {
  return rgbFlag || colours >= 0x1000000;
}

int TerminalColour(int ansi, bool directColour) {
  if (!directColour || ansi < 8) return ansi;
  // The bright half as the PC shows it: each part 0x55 or 0xFF.
  const int red = ansi & 1 ? 0xFF : 0x55;
  const int green = ansi & 2 ? 0xFF : 0x55;
  const int blue = ansi & 4 ? 0xFF : 0x55;
  return red << 16 | green << 8 | blue;
}

}  // namespace zelvora
