/*
 * Finds a cell's size by dividing the window's pixels by its cells, trying wider borders until
 * both divisions come out even.
 */
#include "terminal/internal/cell_size.h"

#include <algorithm>

namespace zelvora {
namespace {

constexpr int kDefaultBorder = 2;

}  // namespace

CellSize CellSizeOfWindow(int xPixels, int yPixels, int cols, int rows) {
  if (xPixels <= 0 || yPixels <= 0 || cols <= 0 || rows <= 0) return {};
  const int maxBorder = std::min(xPixels, yPixels) / 8;
  // 644 × 388 pixels at 80 × 24 cells fail at borders 0 and 1; border 2 gives 8 × 16.
  for (int border = 0; border <= maxBorder; ++border) {
    const int width = xPixels - 2 * border;
    const int height = yPixels - 2 * border;
    if (width < cols || height < rows) break;
    if (width % cols == 0 && height % rows == 0) return {width / cols, height / rows};
  }
  // The max keeps the result at least 1, since 0 means unknown.
  const int width = std::max(xPixels - 2 * kDefaultBorder, cols) / cols;
  const int height = std::max(yPixels - 2 * kDefaultBorder, rows) / rows;
  return {width, height};
}

}  // namespace zelvora
