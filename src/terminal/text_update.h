// The bytes of an update of the text screen, written straight to the terminal: cursor motion and
// colours sent only where they change from what the terminal shows, and nothing reset at the end,
// so that a typed character costs a byte or a few. The sequences come from the terminal
// description; the writer remembers where the cursor stands and which colours are set.
#pragma once

#include <functional>
#include <string>

namespace zelvora {

struct TextSequences {
  std::function<std::string(int row, int col)> moveTo;  // 0-based
  std::function<std::string(int n)> right;              // n columns right ("" when unknown)
  std::string left;                                     // one column left ("" when unknown)
  std::function<std::string(int n)> leftBy;             // n columns left ("" when unknown)
  std::function<std::string(int colour)> foreground;    // ANSI colour numbers
  std::function<std::string(int colour)> background;
  std::string bold;
  std::string reset;  // all attributes off
};

class TextUpdate {
 public:
  TextUpdate(TextSequences sequences, int cols) : seq_(std::move(sequences)), cols_(cols) {}

  // What the terminal shows is unknown: the cursor anywhere, attributes as after reset (as the
  // screen library leaves them after its own update).
  void Forget();
  // Writes one character cell (0-based) in ANSI colours fg on bg, bold or not.
  void Put(int row, int col, char32_t glyph, int fg, int bg, bool bold);
  // Moves the cursor to a cell.
  void MoveTo(int row, int col);
  // Turns every attribute off (before the screen library takes over again).
  void Reset();
  // The bytes built since the last Take.
  std::string Take();
  bool AttributesSet() const { return fg_ >= 0 || bg_ >= 0 || bold_; }
  // The window's width: writing its last column leaves the cursor waiting to wrap.
  void SetColumns(int cols) { cols_ = cols; }

 private:
  TextSequences seq_;
  int cols_;
  std::string out_;
  bool placed_ = false;
  int row_ = 0, col_ = 0;
  int fg_ = -1, bg_ = -1;  // -1: the terminal's own
  bool bold_ = false;
};

}  // namespace zelvora
