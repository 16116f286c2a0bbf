#include "terminal/internal/window_view.h"

#include <algorithm>

namespace zelvora {
namespace {

constexpr int kFormRows = 33;
constexpr int kKeyBarRows = 2;  // rows 32 and 33 of the 43-row screen
constexpr int kSnapToTop = 3;   // a view that would begin this near the top begins at row 1

}  // namespace

int NeededRows(int screenRows) {
  return std::min(screenRows, kFormRows);
}

bool WindowTooSmall(int cols, int rows) {
  return cols < kSmallestWindowCols || rows < kSmallestWindowRows;
}

WindowView ViewFor(int screenRows, int windowRows, int cursorRow, int previousTop) {
  WindowView view;
  const int needed = NeededRows(screenRows);
  if (windowRows >= needed) {
    for (int r = 1; r <= std::min(screenRows, windowRows); ++r) view.screenRowAt.push_back(r);
    return view;
  }
  const int pinned = screenRows > kFormRows ? kKeyBarRows : 0;
  const int scrolled = needed - pinned;                // rows 1 to scrolled scroll
  const int shown = std::max(windowRows - pinned, 1);  // window rows for them
  const int lastTop = scrolled - shown + 1;
  int top = std::clamp(previousTop, 1, lastTop);
  if (cursorRow >= 1 && cursorRow <= scrolled) {
    // The cursor's row and one row of context on either side.
    const int above = std::max(cursorRow - 1, 1);
    const int below = std::min(cursorRow + 1, scrolled);
    if (above < top) top = above;
    if (below > top + shown - 1) top = below - shown + 1;
    // Near the top the view goes all the way up: the few rows left above hold the title.
    if (top <= kSnapToTop && below <= shown) top = 1;
    top = std::clamp(top, 1, lastTop);
  }
  view.top = top;
  for (int w = 0; w < shown; ++w) view.screenRowAt.push_back(top + w);
  for (int p = 0; p < pinned; ++p) view.screenRowAt.push_back(scrolled + 1 + p);
  if (top > 1) view.markAbove = 0;
  if (top + shown - 1 < scrolled) view.markBelow = shown - 1;
  return view;
}

int WindowRowOf(const WindowView& view, int row) {
  const auto at = std::find(view.screenRowAt.begin(), view.screenRowAt.end(), row);
  return at == view.screenRowAt.end() ? -1 : static_cast<int>(at - view.screenRowAt.begin());
}

}  // namespace zelvora
