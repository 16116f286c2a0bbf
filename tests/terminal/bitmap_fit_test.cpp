#include "terminal/internal/bitmap_fit.h"

#include <gtest/gtest.h>

namespace zelvora {
namespace {

TEST(BitmapFit, ScalesThePageIntoTheWindowAboveTheBottomRow) {
  struct Case {
    int cols, rows, cellWidth, cellHeight;
    int width, height, wantCols, wantRows;
  };
  const Case cases[] = {
      {80, 43, 8, 16, 640, 480, 80, 30},     // the PC cell: the page at its own size
      {80, 43, 10, 20, 800, 600, 80, 30},    // larger cells: scaled up, limited by the width
      {80, 43, 6, 13, 480, 360, 80, 28},     // xterm's small font
      {80, 33, 10, 12, 512, 384, 52, 32},    // limited by the height: 32 rows × 12 pixels
      {200, 50, 8, 16, 1045, 784, 131, 49},  // a wide window
      {80, 43, 0, 0, 640, 480, 80, 30},      // cell size unknown: 8 × 16 assumed
  };
  for (const Case& c : cases) {
    const BitmapFit fit = FitPage(c.cols, c.rows, c.cellWidth, c.cellHeight);
    EXPECT_EQ(fit.width, c.width) << c.cols << "x" << c.rows;
    EXPECT_EQ(fit.height, c.height) << c.cols << "x" << c.rows;
    EXPECT_EQ(fit.cols, c.wantCols) << c.cols << "x" << c.rows;
    EXPECT_EQ(fit.rows, c.wantRows) << c.cols << "x" << c.rows;
    EXPECT_LE(fit.rows, c.rows - 1);
    EXPECT_LE(fit.cols, c.cols);
    // Whole cell rows: 360 pixels of 13-pixel rows become 28 rows, 364 pixels.
    EXPECT_EQ(fit.paddedHeight, c.wantRows * (c.cellHeight > 0 ? c.cellHeight : 16));
  }
}

TEST(BitmapFit, StaysWithinAMaximumSize) {
  // A large window: 1590 × 1344 pixels free, at most 1000 × 1000 wanted.
  const BitmapFit fit = FitPage(159, 85, 10, 16, 1000, 1000);
  EXPECT_EQ(fit.width, 1000);
  EXPECT_EQ(fit.height, 750);
  EXPECT_EQ(fit.cols, 100);
  EXPECT_EQ(fit.rows, 47);
  EXPECT_EQ(fit.paddedHeight, 752);
  const BitmapFit tall = FitPage(80, 43, 10, 20, 1000, 500);
  EXPECT_EQ(tall.height, 500);
  EXPECT_EQ(tall.width, 666);
  EXPECT_EQ(tall.paddedHeight, 500);
  // Padding to whole rows would pass the maximum: the image's own height.
  const BitmapFit capped = FitPage(200, 80, 8, 16, 2000, 1000);
  EXPECT_EQ(capped.height, 1000);
  EXPECT_EQ(capped.rows, 63);
  EXPECT_EQ(capped.paddedHeight, 1000);
}

}  // namespace
}  // namespace zelvora
