// Test helper: graphics pages whose pixels show scaling, colour and band faults.
#pragma once

#include "console/graphics_page.h"

namespace zelvora::testing {

// Every colour in diagonal stripes, a white frame on the outermost pixels, and single pixels of
// other colours in the corners and on band edges (rows 5, 6, 479).
inline GraphicsPage PatternPage() {
  GraphicsPage page;
  for (int y = 0; y < GraphicsPage::kHeight; ++y)
    for (int x = 0; x < GraphicsPage::kWidth; ++x) page.SetPixel(x, y, (x / 9 + y / 7) % 16);
  for (int x = 0; x < GraphicsPage::kWidth; ++x) {
    page.SetPixel(x, 0, 15);
    page.SetPixel(x, 479, 15);
  }
  for (int y = 0; y < GraphicsPage::kHeight; ++y) {
    page.SetPixel(0, y, 15);
    page.SetPixel(639, y, 15);
  }
  page.SetPixel(1, 1, 4);
  page.SetPixel(638, 478, 2);
  page.SetPixel(100, 5, 0);
  page.SetPixel(100, 6, 0);
  page.SetPixel(320, 479, 1);
  return page;
}

}  // namespace zelvora::testing
