/*
 * Plays the output side of a terminal on a grid of characters, so that a benchmark can ask what a
 * program's screen shows. Feed takes the raw bytes one at a time through a state machine: plain
 * bytes go to Ground, which prints them or moves the cursor, while escape sequences are gathered
 * first and then carried out by EscapeFinal or CsiFinal. That state lives in the object, so a
 * sequence or a UTF-8 character may be split between two calls. Text, RowText and Dump read
 * whichever of the two screens, main or alternate, is active.
 */
#include "pty_screen.h"

#include <algorithm>

namespace zelvora::bench {
namespace {

// Printed in place of malformed UTF-8, so that a broken character still takes up a cell.
constexpr char32_t kReplacement = 0xFFFD;
// Caps a parameter while its digits come in: the largest intermediate value is 100000 × 10 + 9, so
// neither that nor a cursor move by it overflows an int.
constexpr int kMaxParam = 100000;

// Appends one code point as one to four bytes; U+00D7 (×) becomes C3 97.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace

PtyScreen::PtyScreen(int rows, int cols)
    : rows_(rows),
      cols_(cols),
      main_(static_cast<std::size_t>(rows) * cols, U' '),
      alt_(static_cast<std::size_t>(rows) * cols, U' '),
      bottom_(rows) {}

// Rows and columns count from 1 and must lie on the screen: with 80 columns, row 2, column 3 is
// index 82.
char32_t& PtyScreen::Cell(int r, int c) {
  std::vector<char32_t>& cells = alternate_ ? alt_ : main_;
  return cells[static_cast<std::size_t>(r - 1) * cols_ + (c - 1)];
}

char32_t PtyScreen::CellAt(int r, int c) const {
  const std::vector<char32_t>& cells = alternate_ ? alt_ : main_;
  return cells[static_cast<std::size_t>(r - 1) * cols_ + (c - 1)];
}

// A row off the screen gives an empty string and columns off it are left out, so the text can be
// shorter than width: 9 cells from column 78 of 80 give 3.
std::string PtyScreen::Text(int r, int c, int width) const {
  std::string out;
  if (r < 1 || r > rows_) return out;
  for (int i = std::max(c, 1); i < c + width && i <= cols_; ++i) AppendUtf8(out, CellAt(r, i));
  return out;
}

std::string PtyScreen::RowText(int r) const {
  return Text(r, 1, cols_);
}

std::string PtyScreen::Dump() const {
  std::string out;
  for (int r = 1; r <= rows_; ++r) {
    out += RowText(r);
    out += '\n';
  }
  out += "cursor " + std::to_string(row_) + "," + std::to_string(col_) +
         (cursorVisible_ ? " visible" : " hidden");
  return out;
}

// Returns the answers to the queries found in these bytes, in order; an empty string if there were
// none.
std::string PtyScreen::Feed(std::string_view bytes) {
  std::string replies;
  for (const char ch : bytes) {
    const unsigned char b = static_cast<unsigned char>(ch);
    switch (state_) {
      case State::kGround: Ground(b); break;
      case State::kEscape:
        if (b == '[') {
          params_.clear();
          paramStarted_ = false;
          privateMarker_ = 0;
          intermediates_.clear();
          state_ = State::kCsi;
        } else if (b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X') {
          // The text of these string sequences is swallowed up to BEL or ESC \, so that none of it
          // lands in the cells.
          state_ = State::kString;
        } else if (b == 0x1B) {
          // a new escape sequence starts over
        } else if (b >= 0x20 && b <= 0x2F) {
          intermediates_.assign(1, static_cast<char>(b));
          state_ = State::kEscapeIntermediate;
        } else {
          EscapeFinal(b);
          state_ = State::kGround;
        }
        break;
      case State::kEscapeIntermediate:
        // Character set designations and the like: nothing to keep.
        if (b >= 0x30 && b <= 0x7E) state_ = State::kGround;
        if (b == 0x1B) state_ = State::kEscape;
        break;
      case State::kCsi:
        if (b >= '0' && b <= '9') {
          // The first digit opens a parameter and a separator without digits stores -1 for an
          // omitted one: ";5" gives -1 and 5.
          if (!paramStarted_) {
            params_.push_back(0);
            paramStarted_ = true;
          }
          params_.back() = std::min(params_.back() * 10 + (b - '0'), kMaxParam);
        } else if (b == ';' || b == ':') {
          if (!paramStarted_) params_.push_back(-1);
          paramStarted_ = false;
        } else if (b >= '<' && b <= '?') {
          privateMarker_ = static_cast<char>(b);
        } else if (b >= 0x20 && b <= 0x2F) {
          intermediates_ += static_cast<char>(b);
        } else if (b >= 0x40 && b <= 0x7E) {
          CsiFinal(b, replies);
          state_ = State::kGround;
        } else if (b == 0x1B) {
          // An ESC inside a sequence drops the unfinished one and begins another.
          state_ = State::kEscape;
        }
        break;
      case State::kString:
        if (b == 0x1B) state_ = State::kStringEscape;
        if (b == 0x07) state_ = State::kGround;
        break;
      case State::kStringEscape:
        // Only a backslash right after the ESC ends the string; after a further ESC it is still
        // awaited.
        if (b == '\\') {
          state_ = State::kGround;
        } else if (b != 0x1B) {
          state_ = State::kString;
        }
        break;
    }
  }
  return replies;
}

void PtyScreen::Ground(unsigned char b) {
  // A character cut short prints the replacement, then the current byte is handled on its own: C3
  // 41 shows the replacement and an A.
  if (utf8Left_ > 0) {
    if ((b & 0xC0) == 0x80) {
      utf8Value_ = (utf8Value_ << 6) | (b & 0x3F);
      if (--utf8Left_ == 0) Print(utf8Value_);
      return;
    }
    utf8Left_ = 0;
    Print(kReplacement);
  }
  if (b == 0x1B) {
    state_ = State::kEscape;
    return;
  }
  if (b < 0x20 || b == 0x7F) {
    switch (b) {
      case '\r':
        col_ = 1;
        pendingWrap_ = false;
        break;
      case '\n':
      case '\v':
      case '\f': LineFeed(); break;
      case '\b':
        if (col_ > 1) --col_;
        pendingWrap_ = false;
        break;
      case '\t':
        // Tab stops stand at columns 9, 17, 25 and so on; from column 75 of 80 the next would be
        // 81, so the cursor stops at 80.
        col_ = std::min(cols_, ((col_ - 1) / 8 + 1) * 8 + 1);
        pendingWrap_ = false;
        break;
      default: break;
    }
    return;
  }
  if (b < 0x80) {
    Print(b);
  } else if (b >= 0xC0 && b <= 0xDF) {
    utf8Value_ = b & 0x1F;
    utf8Left_ = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    utf8Value_ = b & 0x0F;
    utf8Left_ = 2;
  } else if (b >= 0xF0 && b <= 0xF7) {
    utf8Value_ = b & 0x07;
    utf8Left_ = 3;
  } else {
    Print(kReplacement);
  }
}

// A character in the last column leaves the cursor there and only notes the wrap; the next
// character carries it out. Wrapping at once would scroll the screen as soon as its bottom right
// cell was filled.
void PtyScreen::Print(char32_t ch) {
  if (pendingWrap_ && autoWrap_) {
    col_ = 1;
    LineFeed();
  }
  pendingWrap_ = false;
  Cell(row_, col_) = ch;
  lastPrinted_ = ch;
  if (col_ < cols_) {
    ++col_;
  } else if (autoWrap_) {
    pendingWrap_ = true;
  }
}

// Scrolls only on the bottom margin; on a last row below the region the cursor just stays. The
// column is kept.
void PtyScreen::LineFeed() {
  pendingWrap_ = false;
  if (row_ == bottom_) {
    ScrollUp(top_, bottom_, 1);
  } else if (row_ < rows_) {
    ++row_;
  }
}

void PtyScreen::ReverseIndex() {
  pendingWrap_ = false;
  if (row_ == top_) {
    ScrollDown(top_, bottom_, 1);
  } else if (row_ > 1) {
    --row_;
  }
}

void PtyScreen::ScrollUp(int top, int bottom, int n) {
  n = std::min(n, bottom - top + 1);
  // Goes downwards because each row is copied from one below it, which must not be overwritten
  // yet. With n cut to the region's height, a large n blanks the region.
  for (int r = top; r <= bottom; ++r) {
    for (int c = 1; c <= cols_; ++c) Cell(r, c) = r + n <= bottom ? Cell(r + n, c) : U' ';
  }
}

void PtyScreen::ScrollDown(int top, int bottom, int n) {
  n = std::min(n, bottom - top + 1);
  // Goes upwards for the same reason, as the source rows lie above.
  for (int r = bottom; r >= top; --r) {
    for (int c = 1; c <= cols_; ++c) Cell(r, c) = r - n >= top ? Cell(r - n, c) : U' ';
  }
}

void PtyScreen::EraseCells(int r, int from, int to) {
  for (int c = std::max(from, 1); c <= std::min(to, cols_); ++c) Cell(r, c) = U' ';
}

void PtyScreen::EscapeFinal(unsigned char b) {
  switch (b) {
    case '7':
      // This one saved position is shared with CSI s and u and with the switch to the alternate
      // screen.
      savedRow_ = row_;
      savedCol_ = col_;
      break;
    case '8':
      row_ = savedRow_;
      col_ = savedCol_;
      pendingWrap_ = false;
      break;
    case 'D': LineFeed(); break;
    case 'E':
      col_ = 1;
      LineFeed();
      break;
    case 'M': ReverseIndex(); break;
    case 'c': *this = PtyScreen(rows_, cols_); break;
    default: break;
  }
}

// Omitted parameters take the fallback, but an explicit 0 stays 0; callers that count from 1 raise
// it themselves.
int PtyScreen::Param(std::size_t i, int fallback) const {
  if (i >= params_.size() || params_[i] < 0) return fallback;
  return params_[i];
}

void PtyScreen::ClampCursor() {
  row_ = std::clamp(row_, 1, rows_);
  col_ = std::clamp(col_, 1, cols_);
}

void PtyScreen::SetMode(bool on) {
  for (std::size_t i = 0; i < params_.size(); ++i) {
    switch (Param(i, 0)) {
      case 25: cursorVisible_ = on; break;
      case 7: autoWrap_ = on; break;
      case 47:
      case 1047:
      case 1049:
        // Acts only on a real change: a repeated switch on would wipe the alternate screen and
        // overwrite the main screen's saved cursor. The main cells stay untouched meanwhile.
        if (on && !alternate_) {
          savedRow_ = row_;
          savedCol_ = col_;
          alternate_ = true;
          std::fill(alt_.begin(), alt_.end(), U' ');
        } else if (!on && alternate_) {
          alternate_ = false;
          row_ = savedRow_;
          col_ = savedCol_;
        }
        break;
      default: break;
    }
  }
}

void PtyScreen::CsiFinal(unsigned char final, std::string& replies) {
  // Sequences with intermediates (cursor shape "CSI n SP q" and others) change no cell.
  if (!intermediates_.empty()) return;
  if (privateMarker_ == '?') {
    if (final == 'h' || final == 'l') SetMode(final == 'h');
    return;
  }
  if (privateMarker_ != 0) return;
  // Colours are not kept. Leaving before the next line matters: a colour change after the last
  // column must not cancel the pending wrap.
  if (final == 'm') return;
  pendingWrap_ = false;
  const int n = std::max(1, Param(0, 1));
  switch (final) {
    // The moves may run off the screen here; ClampCursor at the end brings the cursor back.
    case 'A': row_ -= n; break;
    case 'B': row_ += n; break;
    case 'C': col_ += n; break;
    case 'D': col_ -= n; break;
    case 'E':
      row_ += n;
      col_ = 1;
      break;
    case 'F':
      row_ -= n;
      col_ = 1;
      break;
    case 'G':
    case '`': col_ = n; break;
    case 'd': row_ = n; break;
    case 'H':
    case 'f':
      row_ = std::max(1, Param(0, 1));
      col_ = std::max(1, Param(1, 1));
      break;
    case 'J': {
      const int mode = Param(0, 0);
      if (mode == 0) {
        EraseCells(row_, col_, cols_);
        for (int r = row_ + 1; r <= rows_; ++r) EraseCells(r, 1, cols_);
      } else if (mode == 1) {
        for (int r = 1; r < row_; ++r) EraseCells(r, 1, cols_);
        EraseCells(row_, 1, col_);
      } else {
        for (int r = 1; r <= rows_; ++r) EraseCells(r, 1, cols_);
      }
      break;
    }
    case 'K': {
      const int mode = Param(0, 0);
      if (mode == 0) EraseCells(row_, col_, cols_);
      if (mode == 1) EraseCells(row_, 1, col_);
      if (mode == 2) EraseCells(row_, 1, cols_);
      break;
    }
    case 'X': EraseCells(row_, col_, col_ + n - 1); break;
    case '@':
      // Runs from the right so that cells are read before they are overwritten: at column 5 with n
      // = 2, cell 7 takes cell 5, and 5 and 6 become blank.
      for (int c = cols_; c >= col_; --c) Cell(row_, c) = c - n >= col_ ? Cell(row_, c - n) : U' ';
      break;
    case 'P':
      for (int c = col_; c <= cols_; ++c) Cell(row_, c) = c + n <= cols_ ? Cell(row_, c + n) : U' ';
      break;
    case 'L':
      // Only rows from the cursor to the bottom margin move; outside the region no row does.
      if (row_ >= top_ && row_ <= bottom_) ScrollDown(row_, bottom_, n);
      col_ = 1;
      break;
    case 'M':
      if (row_ >= top_ && row_ <= bottom_) ScrollUp(row_, bottom_, n);
      col_ = 1;
      break;
    case 'S': ScrollUp(top_, bottom_, n); break;
    case 'T':
      // With several parameters this is xterm's mouse highlight tracking, not a scroll.
      if (params_.size() <= 1) ScrollDown(top_, bottom_, n);
      break;
    case 'r': {
      const int top = std::max(1, Param(0, 1));
      const int bottom = std::min(rows_, std::max(1, Param(1, rows_)));
      // A region needs at least two rows; otherwise margins and cursor stay as they were. Without
      // parameters it is the whole screen again.
      if (top < bottom) {
        top_ = top;
        bottom_ = bottom;
        row_ = 1;
        col_ = 1;
      }
      break;
    }
    case 'b':
      // Going through Print, the repeats wrap and scroll like typed text.
      for (int i = 0; i < n; ++i) Print(lastPrinted_);
      break;
    case 'c':
      // Primary device attributes: a VT220-class terminal without sixel graphics.
      if (Param(0, 0) == 0) replies += "\x1b[?62;22c";
      break;
    case 'n':
      if (Param(0, 0) == 5) replies += "\x1b[0n";
      if (Param(0, 0) == 6) {
        replies += "\x1b[" + std::to_string(row_) + ";" + std::to_string(col_) + "R";
      }
      break;
    case 's':
      savedRow_ = row_;
      savedCol_ = col_;
      break;
    case 'u':
      row_ = savedRow_;
      col_ = savedCol_;
      break;
    default: break;
  }
  ClampCursor();
}

}  // namespace zelvora::bench
