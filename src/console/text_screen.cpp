/*
 * Holds the screen as one array, row after row, a blank being a space in the current attribute.
 * Printing writes through CellAt, which shares the range check and index of At, and starts a new
 * row only when a further character needs it, so col_ may rest at 81 between calls. Changing cells
 * raises generation_; moving the cursor alone does not.
 */
#include "console/text_screen.h"

#include <algorithm>
#include <stdexcept>

#include "base/cp437.h"

namespace zelvora {

TextScreen::TextScreen(int rows) {
  SetMode(rows);
}

void TextScreen::SetMode(int rows) {
  rows_ = rows;
  cells_.assign(static_cast<std::size_t>(rows_) * kCols, Cell{' ', attr_});
  Clear();
}

void TextScreen::Clear() {
  std::fill(cells_.begin(), cells_.end(), Cell{' ', attr_});
  row_ = 1;
  col_ = 1;
  ++generation_;
}

void TextScreen::Locate(int row, int col) {
  row_ = std::clamp(row, 1, rows_);
  col_ = std::clamp(col, 1, kCols);
}

void TextScreen::Print(std::string_view cp437) {
  for (char c : cp437) {
    // Printed from column 1, an 80-character text leaves col_ at 81; the next character wraps
    // first and lands in column 1 below.
    if (col_ > kCols) NewLine();
    CellAt(row_, col_) = Cell{static_cast<unsigned char>(c), attr_};
    ++col_;
  }
  // A text that ends in column 80 leaves the cursor there with a wrap pending, so that it never
  // scrolls the screen by itself.
  ++generation_;
}

void TextScreen::NewLine() {
  col_ = 1;
  if (row_ < rows_) {
    ++row_;
  } else {
    ScrollUp();
  }
}

void TextScreen::ScrollUp() {
  // Moves front to back, so each row is copied before it is overwritten; the last row keeps its
  // old cells until the fill.
  std::move(cells_.begin() + kCols, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kCols, cells_.end(), Cell{' ', attr_});
  ++generation_;
}

const Cell& TextScreen::At(int row, int col) const {
  if (row < 1 || row > rows_ || col < 1 || col > kCols) throw std::out_of_range("screen cell");
  return cells_[static_cast<std::size_t>(row - 1) * kCols + (col - 1)];
}

Cell& TextScreen::CellAt(int row, int col) {
  return const_cast<Cell&>(At(row, col));
}

std::string TextScreen::RowBytes(int row, int col1, int col2) const {
  std::string bytes;
  for (int c = col1; c <= col2; ++c) bytes += static_cast<char>(At(row, c).ch);
  return bytes;
}

std::string TextScreen::RowText(int row) const {
  return ToUtf8(RowBytes(row));
}

std::string TextScreen::Region(int row1, int row2, int col1, int col2) const {
  std::string text;
  for (int r = row1; r <= row2; ++r) {
    if (r > row1) text += '\n';
    text += ToUtf8(RowBytes(r, col1, col2));
  }
  return text;
}

}  // namespace zelvora
