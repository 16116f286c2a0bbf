// Test helper: the graphics page scaled by plain arithmetic, for comparing the scaled images the
// terminals get: an enlarged pixel shows the page pixel under its centre, a reduced one the mean
// colour of the page area it covers. Also a page with scale texts where the graph has them.
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "console/graphics_page.h"

namespace zelvora::testing {

using RgbD = std::array<double, 3>;

// The page pixels under image pixel i of `out` along an axis of `in` pixels, with the share each
// has.
inline std::vector<std::pair<int, double>> Cover(int i, int out, int in) {
  if (out >= in) return {{static_cast<int>(std::floor((i + 0.5) * in / out)), 1.0}};
  const double lo = static_cast<double>(i) * in / out, hi = static_cast<double>(i + 1) * in / out;
  std::vector<std::pair<int, double>> cover;
  for (int j = static_cast<int>(std::floor(lo)); j < in && j < hi; ++j) {
    const double part = std::min(hi, j + 1.0) - std::max(lo, static_cast<double>(j));
    if (part > 1e-9) cover.emplace_back(j, part / (hi - lo));
  }
  return cover;
}

// The colour of image pixel (x, y) of the page scaled to width × height.
inline RgbD ScaledPixel(const GraphicsPage& page, int x, int y, int width, int height) {
  RgbD sum{0, 0, 0};
  for (const auto& [sy, wy] : Cover(y, height, GraphicsPage::kHeight)) {
    for (const auto& [sx, wx] : Cover(x, width, GraphicsPage::kWidth)) {
      const Rgb& c = PcPalette()[static_cast<std::size_t>(page.Pixel(sx, sy))];
      sum[0] += wx * wy * c.r;
      sum[1] += wx * wy * c.g;
      sum[2] += wx * wy * c.b;
    }
  }
  return sum;
}

// How many colours other than black the page area under image pixel (x, y) holds.
inline int ColoursUnder(const GraphicsPage& page, int x, int y, int width, int height) {
  std::array<bool, 16> seen{};
  int n = 0;
  for (const auto& [sy, wy] : Cover(y, height, GraphicsPage::kHeight)) {
    for (const auto& [sx, wx] : Cover(x, width, GraphicsPage::kWidth)) {
      const int c = page.Pixel(sx, sy);
      if (c != 0 && !seen[static_cast<std::size_t>(c)]) {
        seen[static_cast<std::size_t>(c)] = true;
        ++n;
      }
    }
  }
  return n;
}

// The scale texts of the shipped example's price graph with Ladenpreis 30, in yellow where the
// graph writes them: the y axis right-aligned to column 12 on rows 3, 7, … 51, the x axis ending
// in column 8k + 14 on row 57.
inline void WritePriceScaleTexts(GraphicsPage& page) {
  const char* const y[] = {"34430.74", "31782.22", "29133.70", "26485.18", "23836.66",
                           "21188.14", "18539.63", "15891.11", "13242.59", "10594.07",
                           "7945.55",  "5297.03",  "2648.51"};
  for (int k = 0; k < 13; ++k) {
    const std::string t = y[k];
    page.Text(3 + 4 * k, 13 - static_cast<int>(t.size()), t, 14);
  }
  const char* const x[] = {"2.79", "5.58", "8.37", "11.16", "13.95", "16.74", "19.53", "22.32"};
  for (int k = 1; k <= 8; ++k) {
    const std::string t = x[k - 1];
    page.Text(57, 8 * k + 15 - static_cast<int>(t.size()), t, 14);
  }
}

// The price graph's scale texts, the axes and ticks in white, and a row with every character a
// scale text can hold.
inline GraphicsPage ScaleTextPage() {
  GraphicsPage page;
  WritePriceScaleTexts(page);
  for (int k = 0; k < 13; ++k) page.Line(108, 16 + 32 * k, 116, 16 + 32 * k, 15);
  for (int k = 1; k <= 8; ++k) page.Line(112 + 64 * k, 428, 112 + 64 * k, 436, 15);
  page.Line(112, 16, 112, 432, 15);
  page.Line(112, 432, 624, 432, 15);
  page.Text(59, 20, "*0123456789.- 1.84 8.37 -0.5", 14);
  return page;
}

}  // namespace zelvora::testing
