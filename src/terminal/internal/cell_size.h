// The pixel size of a character cell, from what the terminal tells.
#pragma once

namespace zelvora {

struct CellSize {
  int width = 0;  // pixels; 0 when unknown
  int height = 0;
  friend bool operator==(const CellSize&, const CellSize&) = default;
};

// The cell size from the window's pixel size (TIOCGWINSZ) and its cells. xterm counts its inner
// border on both sides in the pixel size: the border taken is the smallest (up to a quarter of
// the window) that leaves a whole number of pixels for every cell in both directions; when none
// does, xterm's default border of 2 pixels is allowed for. Unknown (0 × 0) without a pixel size.
CellSize CellSizeOfWindow(int xPixels, int yPixels, int cols, int rows);

}  // namespace zelvora
