#include "terminal/text_update.h"

#include "base/cp437.h"

namespace zelvora {

void TextUpdate::Forget() {
  placed_ = false;
  fg_ = bg_ = -1;
  bold_ = false;
}

void TextUpdate::MoveTo(int row, int col) {
  if (placed_ && row == row_ && col == col_) return;
  std::string move = seq_.moveTo(row, col);
  if (placed_ && row == row_) {
    // Along the row: one column back, or forward, when that is shorter.
    if (col == col_ - 1 && !seq_.left.empty() && seq_.left.size() < move.size()) {
      move = seq_.left;
    } else if (col < col_ && seq_.leftBy) {
      std::string left = seq_.leftBy(col_ - col);
      if (!left.empty() && left.size() < move.size()) move = std::move(left);
    } else if (col > col_ && seq_.right) {
      std::string right = seq_.right(col - col_);
      if (!right.empty() && right.size() < move.size()) move = std::move(right);
    }
  }
  out_ += move;
  placed_ = true;
  row_ = row;
  col_ = col;
}

void TextUpdate::Put(int row, int col, char32_t glyph, int fg, int bg, bool bold) {
  MoveTo(row, col);
  if (bold_ && !bold) {
    // Bold ends only with everything else.
    out_ += seq_.reset;
    fg_ = bg_ = -1;
    bold_ = false;
  }
  if (bold && !bold_) {
    out_ += seq_.bold;
    bold_ = true;
  }
  if (fg != fg_) {
    out_ += seq_.foreground(fg);
    fg_ = fg;
  }
  if (bg != bg_) {
    out_ += seq_.background(bg);
    bg_ = bg;
  }
  AppendUtf8(out_, glyph);
  ++col_;
  // Behind the last column the terminal waits to wrap: where the cursor stands is not known.
  if (col_ >= cols_) placed_ = false;
}

void TextUpdate::Reset() {
  if (!AttributesSet()) return;
  out_ += seq_.reset;
  fg_ = bg_ = -1;
  bold_ = false;
}

std::string TextUpdate::Take() {
  std::string out;
  out.swap(out_);
  return out;
}

}  // namespace zelvora
