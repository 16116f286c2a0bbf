// The hint on the block drawing of a graph for a font without the quadrant characters: such a
// font shows the whole graph as boxes (xterm's 10x20, also inside tmux or screen), and nothing
// else would say why. The page's texts stay readable, and so does the hint, which points to the
// help page on it.
#pragma once

#include <string_view>
#include <vector>

#include "terminal/internal/bitmap_blocks.h"

namespace zelvora {

inline constexpr std::u32string_view kBlockFontHint = U"Kästchen? Hilfe Seite 15";

// Writes the hint, light grey on black, at the right end of the top row of the cols × rows cells
// where those cells are blank black, else at the right end of the bottom row where they are, else
// nowhere.
void AddBlockFontHint(std::vector<BlockCell>& cells, int cols, int rows);

}  // namespace zelvora
