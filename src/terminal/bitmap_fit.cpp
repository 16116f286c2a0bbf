/*
 * Works out the largest size at which the page fits a terminal window with its proportions kept,
 * and how many character cells that image covers. A pixel limit of zero or less means no limit.
 */
#include "terminal/internal/bitmap_fit.h"

#include <algorithm>

#include "console/graphics_page.h"

namespace zelvora {

BitmapFit FitPage(int cols, int rows, int cellWidth, int cellHeight, int maxWidth, int maxHeight) {
  if (cellWidth <= 0 || cellHeight <= 0) {
    cellWidth = kDefaultCellWidth;
    cellHeight = kDefaultCellHeight;
  }
  long long availWidth = static_cast<long long>(std::max(cols, 1)) * cellWidth;
  // One row is held back: 25 rows of 16 pixels leave 384 pixel rows, so with 80 columns of 8
  // pixels the image becomes 512 × 384.
  long long availHeight = static_cast<long long>(std::max(rows - 1, 1)) * cellHeight;
  if (maxWidth > 0) availWidth = std::min<long long>(availWidth, maxWidth);
  if (maxHeight > 0) availHeight = std::min<long long>(availHeight, maxHeight);
  BitmapFit fit;
  // The larger scale that fits both ways: width / 640 or height / 480, whichever is smaller.
  if (availWidth * GraphicsPage::kHeight <= availHeight * GraphicsPage::kWidth) {
    fit.width = static_cast<int>(availWidth);
    fit.height = static_cast<int>(availWidth * GraphicsPage::kHeight / GraphicsPage::kWidth);
  } else {
    fit.height = static_cast<int>(availHeight);
    fit.width = static_cast<int>(availHeight * GraphicsPage::kWidth / GraphicsPage::kHeight);
  }
  fit.width = std::max(fit.width, 1);
  fit.height = std::max(fit.height, 1);
  fit.cols = std::max(1, (fit.width + cellWidth - 1) / cellWidth);
  fit.rows = std::max(1, (fit.height + cellHeight - 1) / cellHeight);
  // Rounded up to whole cells, unless that would pass maxHeight; then no rows are added.
  fit.paddedHeight = fit.rows * cellHeight;
  if (maxHeight > 0 && fit.paddedHeight > maxHeight) fit.paddedHeight = fit.height;
  return fit;
}

}  // namespace zelvora
