// TextScreen: the PC text screen as plain data. 80 columns and 25 or 43 rows of cells, each a code
// page 437 byte and a colour attribute (foreground = attr mod 16, background = attr div 16, shown
// as background mod 8), the current attribute and the cursor. Rows and columns count from 1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelvora {

enum class CursorShape { kUnderline, kBlock };

struct Cell {
  unsigned char ch = ' ';
  unsigned char attr = 7;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class TextScreen {
 public:
  static constexpr int kCols = 80;

  explicit TextScreen(int rows = 25);

  int Rows() const { return rows_; }
  // Switches to a text mode of the given number of rows (25 or 43) and clears the screen.
  void SetMode(int rows);

  void SetAttr(int attr) { attr_ = static_cast<unsigned char>(attr & 0xFF); }
  void SetColours(int fg, int bg) { SetAttr((bg & 0x0F) * 16 + (fg & 0x0F)); }
  int Attr() const { return attr_; }

  // Fills the whole screen with blanks in the current attribute; the cursor goes to (1, 1).
  void Clear();

  void Locate(int row, int col);
  int CursorRow() const { return row_; }
  int CursorCol() const { return col_ > kCols ? kCols : col_; }
  void ShowCursor(bool visible) { cursorVisible_ = visible; }
  bool CursorVisible() const { return cursorVisible_; }
  void SetCursorShape(CursorShape shape) { shape_ = shape; }
  CursorShape Shape() const { return shape_; }

  // Writes text at the cursor in the current attribute; the cursor moves behind it. A text that
  // passes column 80 goes on at column 1 of the next row; below the last row the screen scrolls.
  void Print(std::string_view cp437);
  void PrintAt(int row, int col, std::string_view cp437) {
    Locate(row, col);
    Print(cp437);
  }
  // Moves the cursor to column 1 of the next row, scrolling below the last row.
  void NewLine();

  const Cell& At(int row, int col) const;
  int AttrAt(int row, int col) const { return At(row, col).attr; }
  unsigned char CharAt(int row, int col) const { return At(row, col).ch; }

  // The code page 437 bytes of a row, columns col1 to col2.
  std::string RowBytes(int row, int col1 = 1, int col2 = kCols) const;
  // A row as UTF-8 text, each byte as the character it shows.
  std::string RowText(int row) const;
  // Rows row1 to row2, columns col1 to col2, as UTF-8 lines joined by "\n".
  std::string Region(int row1, int row2, int col1 = 1, int col2 = kCols) const;
  // The whole screen as UTF-8 lines joined by "\n".
  std::string ToString() const { return Region(1, rows_); }

  // Counts changes of cell content; the terminal uses it to skip presenting an unchanged screen.
  unsigned long Generation() const { return generation_; }

 private:
  Cell& CellAt(int row, int col);
  void ScrollUp();

  int rows_;
  std::vector<Cell> cells_;
  unsigned char attr_ = 7;
  int row_ = 1;
  int col_ = 1;
  bool cursorVisible_ = true;
  CursorShape shape_ = CursorShape::kUnderline;
  unsigned long generation_ = 0;
};

}  // namespace zelvora
