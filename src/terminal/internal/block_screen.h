// The block drawing of the graphics page written straight to the terminal: one string for the
// whole window, the colours switched only where they change. Much cheaper than handing thousands
// of cells to curses and having it compare them with the screen before.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "terminal/internal/bitmap_blocks.h"

namespace zelvora {

// How the terminal shows one PC foreground on one PC background: the terminal's colour numbers
// and the sequences that set each of them, whether it needs bold (bright foregrounds on 8-colour
// terminals), and whether the glyph is left out because foreground and background look the same.
struct BlockStyle {
  int fg = 0, bg = 0;
  std::string setFg, setBg;
  bool bold = false;
  bool blank = false;
};

// The terminal's sequences the drawing needs.
struct BlockSequences {
  std::array<BlockStyle, 256> styles;  // index foreground × 16 + background
  std::string reset;                   // all attributes off (sgr0)
  std::string bold;                    // bold on
  std::string wrapOff, wrapOn;         // automatic margins off and on again (may be empty)
  std::vector<std::string> rowStarts;  // the cursor to the first column of row r (from 0)
  // The last character again n times is repeatBefore, n in decimal, repeatAfter; both empty
  // where the terminal cannot repeat.
  std::string repeatBefore, repeatAfter;
};

// The bytes that draw cols × rows cells (row by row) over the window, starting in the
// terminal's current attributes as after `reset`, and ending with them reset again. A colour is
// set only where it changes and where it shows (a blank shows only its background); a run of
// one character is sent once and repeated where that is shorter.
std::string BlockScreenBytes(const std::vector<BlockCell>& cells, int cols, int rows,
                             const BlockSequences& sequences);

// The UTF-8 form of a character.
std::string Utf8(char32_t c);

}  // namespace zelvora
