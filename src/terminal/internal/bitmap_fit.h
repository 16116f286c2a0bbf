// Where a bitmap of the graphics page goes in the window: scaled to fit, the 4:3 shape kept, from
// the top left corner, the bottom row kept free so that the image can never scroll the screen.
#pragma once

namespace zelvora {

struct BitmapFit {
  int width = 0;  // pixels of the scaled image
  int height = 0;
  int cols = 0;  // cells it covers
  int rows = 0;
  // The image's height with black rows below up to the end of its last cell row, so that a
  // terminal never shows a cell row that the image covers only in part (mlterm paints the rest
  // white); the image's own height where that would pass the maximum.
  int paddedHeight = 0;
};

// The default cell size when the terminal does not tell: the PC's 8 × 16.
inline constexpr int kDefaultCellWidth = 8;
inline constexpr int kDefaultCellHeight = 16;

// The largest sixel image to send: xterm refuses images beyond its default maximum graphic size
// of 1000 × 1000 pixels, and a larger copy of a 640 × 480 page shows nothing more.
inline constexpr int kMaxSixelWidth = 1000;
inline constexpr int kMaxSixelHeight = 1000;

// The fit into a window of cols × rows cells of cellWidth × cellHeight pixels (0: unknown), no
// larger than maxWidth × maxHeight pixels (0: no limit).
BitmapFit FitPage(int cols, int rows, int cellWidth, int cellHeight, int maxWidth = 0,
                  int maxHeight = 0);

}  // namespace zelvora
