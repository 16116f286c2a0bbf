/*
 * Checks that CellSizeOfWindow recovers the size of a character cell from a window's pixel size
 * and cell counts, with and without a border.
 */
#include "terminal/internal/cell_size.h"

#include <gtest/gtest.h>

#include "terminal/internal/curses_screen.h"

namespace zelvora {
namespace {

TEST(CellSize, TheWindowsPixelSizeLessTheBorderGivesWholeCells) {
  struct Case {
    const char* name;
    int xPixels, yPixels, cols, rows;
    CellSize cell;
  };
  // With a border of 2 on each side, 484 = 80 × 6 + 4 and 563 = 43 × 13 + 4. A pixel size or cell
  // count of zero gives {0, 0}.
  const Case cases[] = {
      {"no border (mlterm, kitty)", 640, 688, 80, 43, {8, 16}},
      {"xterm -ti vt340, default border of 2", 484, 563, 80, 43, {6, 13}},
      {"xterm -b 40", 560, 639, 80, 43, {6, 13}},
      {"xterm -b 40, 80 x 25", 560, 405, 80, 25, {6, 13}},
      {"xterm, 100 x 50 of 7 x 14, border 2", 704, 704, 100, 50, {7, 14}},
      {"no whole cells: xterm's default border allowed for", 645, 700, 80, 43, {8, 16}},
      {"no pixel size", 0, 0, 80, 43, {0, 0}},
      {"no cells", 640, 480, 0, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellSizeOfWindow(c.xPixels, c.yPixels, c.cols, c.rows), c.cell) << c.name;
  }
}

}  // namespace
}  // namespace zelvora
