// The pixel values under the quadrants of one quadrant row of the block drawing. Most quadrants
// of a graph hold one value (background, a solid area) or two (a line on black, a hatching): the
// pixel columns are summarised 16 at a time, so that a run of cells of one value is recognised
// as a whole, and the two values of a quadrant are counted column by column.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "console/graphics_page.h"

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

// No pixel value: a column of more than one value.
inline constexpr std::uint8_t kMixed = 0xFF;

// Per pixel column, the one value of its pixels or kMixed; room for word-wide reads after the
// page, which hold kMixed.
using OneValues = std::array<std::uint8_t, GraphicsPage::kWidth + 16>;

// The end of the run of columns from x that hold the one value v (not kMixed).
int RunEnd(const OneValues& one, int x, std::uint8_t v);

// One quadrant row: its page rows, the range of values of each pixel column, and the two
// candidate values of the quadrants of more than one value, column by column. Of two or more
// values, the smallest and the largest are the candidates; where every pixel is one of them
// they are all there is.
class QuadrantRowSampler {
 public:
  QuadrantRowSampler();

  // Takes the n page rows at `rows` (GraphicsPage::kWidth values a row), at most half the page.
  void Start(const std::uint8_t* rows, int n);

  const std::uint8_t* Rows() const { return rows_; }
  int N() const { return n_; }
  const OneValues& One() const { return one_; }

  // The quadrant of the pixel columns [x0, x1): of one value, or with its candidates counted
  // only after Count and Finish.
  void Quadrant(int x0, int x1, QuadrantValues& q);
  // Counts the candidates of the quadrants taken since Start, 16 columns at a time.
  void Count();
  // Puts the counts into the quadrant q of the columns [x0, x1), taken before Count.
  void Finish(int x0, int x1, QuadrantValues& q) const;

 private:
  const std::uint8_t* rows_ = nullptr;
  int n_ = 0;
  static_assert(GraphicsPage::kWidth <= 64 * 16);
  std::uint64_t toCount_ = 0;  // the 16 columns to count, a bit each
  // Per pixel column: the smallest and largest value, the quadrant's candidates and how many
  // pixels of the column have them.
  OneValues lo_, hi_, one_, a_, b_, na_, nb_;
};

// The one value of each pixel column of a cell row: the columns' value where its two quadrant
// rows have the same one value, else kMixed.
void OneValueOfBoth(const OneValues& top, const OneValues& bottom, OneValues& out);

// Whether the pixel columns [x0, x1) of the n rows hold what the columns from `from` hold.
bool SameColumns(const std::uint8_t* rows, int n, int x0, int x1, int from);

// How many pixels of each value the columns [x0, x1) of the n rows hold, and a bit for each value
// that is there: only their counts are set.
std::uint64_t CountValues(const std::uint8_t* rows, int n, int x0, int x1,
                          std::array<int, 64>& counts);

}  // namespace zelvora
