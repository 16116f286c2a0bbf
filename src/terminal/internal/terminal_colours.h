// Colours on the terminal: the PC colour numbers of the attribute rule shown with the ANSI colours
// of a 16-colour (or 256-colour) terminal, or of an 8-colour terminal with bold for the bright
// foregrounds. Colour pairs are numbered from the PC colours: pair = background × 16 + foreground
// on 16-colour terminals, background × 8 + foreground on 8-colour ones.
#pragma once

namespace zelvora {

enum class ColourDepth { kNone, k8, k16 };

// The depth a terminal offers for its number of colours and colour pairs.
ColourDepth DepthFor(int colours, int pairs);

// Whether the terminal can also show the bright colours 8-15 as backgrounds (for the block
// drawing of the graphics page; text backgrounds are always 0-7).
bool BrightBackgroundsFor(ColourDepth depth, int pairs);

// The ANSI colour number (0-15) that shows PC colour pc (0-15): blue and red, cyan and brown
// swap places, the bright half stays bright.
int AnsiColour(int pc);

// How one cell shows: the colour pair, bold (the bright foregrounds on 8-colour terminals), and
// blank when foreground and background are one colour, so that the glyph cannot be seen anyway
// (the pair then has some other foreground: pair 0 is the terminal's own and never used).
struct CellStyle {
  int pair = 0;
  bool bold = false;
  bool blank = false;
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// The style of PC foreground fg (0-15) on PC background bg (0-15; on terminals without bright
// backgrounds, 8-15 show as their dark halves).
CellStyle StyleFor(int fg, int bg, ColourDepth depth, bool brightBackgrounds);

// The style of a text screen cell's colour attribute: foreground attr mod 16, background
// (attr div 16) mod 8.
CellStyle TextStyle(int attr, ColourDepth depth);

// The number of pairs to set up (1 … count-1), and the ANSI colours of pair p.
int PairCount(ColourDepth depth, bool brightBackgrounds);
struct PairColours {
  int fg = 0;
  int bg = 0;
  friend bool operator==(const PairColours&, const PairColours&) = default;
};
PairColours ColoursOfPair(int pair, ColourDepth depth);

// Whether a terminal of this many colours, or with the terminal description's RGB flag, takes
// colour numbers as red, green and blue values (direct colour). The numbers below 8 still name
// its own first eight colours there.
bool IsDirectColour(int colours, bool rgbFlag);

// The number that asks the terminal for ANSI colour ansi (0-15): the number itself, or on a
// direct-colour terminal the red, green and blue of the bright colours 8-15.
int TerminalColour(int ansi, bool directColour);

}  // namespace zelvora
