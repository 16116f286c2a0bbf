// PtyScreen: a small model of an xterm-like terminal for the benchmarks that run the program in a
// pseudo-terminal. It takes the bytes the program writes, keeps the character cells and the
// cursor, and answers the queries a real terminal answers (device attributes, cursor position),
// so that a benchmark can tell when the screen it waits for has arrived. Colours and other
// renditions are parsed and dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelvora::bench {

class PtyScreen {
 public:
  PtyScreen(int rows, int cols);

  // Takes bytes written by the program; returns what the terminal sends back.
  std::string Feed(std::string_view bytes);

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  // The cursor, 1-based.
  int CursorRow() const { return row_; }
  int CursorCol() const { return col_; }
  bool CursorVisible() const { return cursorVisible_; }
  // Whether the alternate screen is shown.
  bool Alternate() const { return alternate_; }

  // Row r (1-based) as UTF-8, all columns.
  std::string RowText(int r) const;
  // width columns of row r from column c (both 1-based), as UTF-8.
  std::string Text(int r, int c, int width) const;
  // The whole screen, rows joined by "\n", for error messages.
  std::string Dump() const;

 private:
  enum class State { kGround, kEscape, kEscapeIntermediate, kCsi, kString, kStringEscape };

  char32_t& Cell(int r, int c);
  char32_t CellAt(int r, int c) const;
  void Ground(unsigned char b);
  void Print(char32_t ch);
  void LineFeed();
  void ReverseIndex();
  void ScrollUp(int top, int bottom, int n);
  void ScrollDown(int top, int bottom, int n);
  void EraseCells(int r, int from, int to);
  void EscapeFinal(unsigned char b);
  void CsiFinal(unsigned char final, std::string& replies);
  void SetMode(bool on);
  int Param(std::size_t i, int fallback) const;
  void ClampCursor();

  int rows_, cols_;
  std::vector<char32_t> main_, alt_;
  bool alternate_ = false;
  int row_ = 1, col_ = 1;
  bool pendingWrap_ = false;
  bool autoWrap_ = true;
  bool cursorVisible_ = true;
  int top_ = 1, bottom_;
  int savedRow_ = 1, savedCol_ = 1;
  char32_t lastPrinted_ = U' ';

  State state_ = State::kGround;
  // UTF-8 sequence being decoded.
  char32_t utf8Value_ = 0;
  int utf8Left_ = 0;
  // Escape and control sequence being parsed.
  std::string intermediates_;
  std::vector<int> params_;
  bool paramStarted_ = false;
  char privateMarker_ = 0;
};

}  // namespace zelvora::bench
