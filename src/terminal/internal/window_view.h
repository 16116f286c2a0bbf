// Which rows of the text screen a window shows. A window with the rows the screen needs (80 × 33
// for the 43-row screen, whose rows 34-43 stay blank; 80 × 25 for the 25-row screen) shows them
// from the top. A lower window, down to 24 rows, shows the rows around the cursor, scrolling as
// the cursor moves, with the function-key rows (32-33 of the 43-row screen) always at its
// bottom; a mark in the last column says where rows are hidden above or below. A window
// narrower than 80 or lower than 24 rows is too small.
#pragma once

#include <vector>

namespace zelvora {

inline constexpr int kSmallestWindowCols = 80;
inline constexpr int kSmallestWindowRows = 24;

// The marks in column 80: code page 437 ▲ and ▼.
inline constexpr unsigned char kRowsHiddenAbove = 30;
inline constexpr unsigned char kRowsHiddenBelow = 31;

// The rows a window needs to show a text screen of the given rows whole: 33 for the 43-row
// screen, all of them for the 25-row screen.
int NeededRows(int screenRows);

// Whether a window of cols × rows cells is too small for any screen.
bool WindowTooSmall(int cols, int rows);

struct WindowView {
  std::vector<int> screenRowAt;  // for each window row from the top, the screen row it shows
  int top = 1;                   // the first screen row of the scrolled part
  int markAbove = -1;            // the window row (from 0) marked ▲, -1 for none
  int markBelow = -1;            // the window row (from 0) marked ▼, -1 for none
};

// The view of a screen of screenRows rows in a window of windowRows rows (at least 24) with the
// cursor on cursorRow. previousTop is the top of the view shown before: it stays while the
// cursor and a row of context above and below it are in view, so that the view moves only as
// far as the cursor does.
WindowView ViewFor(int screenRows, int windowRows, int cursorRow, int previousTop);

// The window row (from 0) that shows screen row row, -1 when none does.
int WindowRowOf(const WindowView& view, int row);

}  // namespace zelvora
