// The pixel values under the quadrants of one quadrant row of the block drawing: most quadrants of
// a graph hold one value (background, a solid area) or two (a line on black, a hatching), so those
// are found for the whole row at once, column by column; only the others are counted one by one.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace zelvora {

// The page pixel span [start, end) of one quadrant column or row.
struct PixelSpan {
  int start = 0;
  int end = 1;
};

// The spans of `parts` equal parts of `length` pixels, each at least one pixel wide.
void SplitIntoSpans(int parts, int length, std::vector<PixelSpan>& out);

// What one quadrant holds: value a on na pixels and value b on nb (b = a and nb = 0 when a is
// alone), or more than two values (many: count them with CountValues).
struct QuadrantValues {
  std::uint8_t a = 0;
  std::uint8_t b = 0;
  bool many = false;
  int na = 0;
  int nb = 0;
};

// The quadrants of the quadrant row held in `rows` (n page rows of GraphicsPage::kWidth values),
// one for each column span, into out.
void SampleQuadrantRow(const std::uint8_t* rows, int n, const std::vector<PixelSpan>& columns,
                       std::vector<QuadrantValues>& out);

// How many pixels of each value the columns [x0, x1) of the n rows hold.
void CountValues(const std::uint8_t* rows, int n, int x0, int x1, std::array<int, 64>& counts);

}  // namespace zelvora
