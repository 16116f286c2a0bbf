// The view of the text screen in a window: whole from 33 rows (or 25 for the 25-row screen) up,
// below that the rows around the cursor with the function-key rows pinned at the bottom.
#include "terminal/internal/window_view.h"

#include <gtest/gtest.h>

#include <numeric>

namespace zelvora {
namespace {

std::vector<int> Rows(int first, int last) {
  std::vector<int> rows(static_cast<std::size_t>(last - first + 1));
  std::iota(rows.begin(), rows.end(), first);
  return rows;
}

std::vector<int> Joined(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(WindowView, ShowsTheRowsAroundTheCursorWithTheKeyBarPinned) {
  const struct Case {
    const char* name;
    int screenRows, windowRows, cursorRow, previousTop;
    std::vector<int> rows;
    int markAbove, markBelow;
  } cases[] = {
      // Whole screens, as in a window of their size: no marks.
      {"43 rows in 33", 43, 33, 29, 1, Rows(1, 33), -1, -1},
      {"43 rows in 43", 43, 43, 29, 1, Rows(1, 43), -1, -1},
      {"43 rows in 50", 43, 50, 4, 1, Rows(1, 43), -1, -1},
      {"25 rows in 25", 25, 25, 25, 1, Rows(1, 25), -1, -1},
      // 24 rows: 22 of rows 1-31, then 32 and 33.
      {"first field", 43, 24, 4, 1, Joined(Rows(1, 22), {32, 33}), -1, 21},
      {"row 21 still fits", 43, 24, 21, 1, Joined(Rows(1, 22), {32, 33}), -1, 21},
      {"row 22 scrolls by one", 43, 24, 22, 1, Joined(Rows(2, 23), {32, 33}), 0, 21},
      {"last field", 43, 24, 29, 2, Joined(Rows(9, 30), {32, 33}), 0, 21},
      {"never past row 31", 43, 24, 31, 9, Joined(Rows(10, 31), {32, 33}), 0, -1},
      {"up keeps the view", 43, 24, 20, 9, Joined(Rows(9, 30), {32, 33}), 0, 21},
      {"up to the title", 43, 24, 2, 9, Joined(Rows(1, 22), {32, 33}), -1, 21},
      {"up to the first field shows the title", 43, 24, 4, 9, Joined(Rows(1, 22), {32, 33}), -1,
       21},
      {"a view near the top goes up", 43, 24, 4, 3, Joined(Rows(1, 22), {32, 33}), -1, 21},
      {"up by one further down", 43, 24, 8, 9, Joined(Rows(7, 28), {32, 33}), 0, 21},
      {"key bar row keeps the view", 43, 24, 33, 5, Joined(Rows(5, 26), {32, 33}), 0, 21},
      {"a top out of range", 43, 30, 4, 40, Joined(Rows(1, 28), {32, 33}), -1, 27},
      // The 25-row screen in 24 rows: no key bar to pin.
      {"25 rows in 24", 25, 24, 25, 1, Rows(2, 25), 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowView view = ViewFor(c.screenRows, c.windowRows, c.cursorRow, c.previousTop);
    EXPECT_EQ(view.screenRowAt, c.rows);
    EXPECT_EQ(view.top, c.rows.front());
    EXPECT_EQ(view.markAbove, c.markAbove);
    EXPECT_EQ(view.markBelow, c.markBelow);
    EXPECT_GE(WindowRowOf(view, c.cursorRow), 0);
  }
}

TEST(WindowView, SmallestWindowIs80By24) {
  EXPECT_FALSE(WindowTooSmall(80, 24));
  EXPECT_FALSE(WindowTooSmall(200, 60));
  EXPECT_TRUE(WindowTooSmall(79, 43));
  EXPECT_TRUE(WindowTooSmall(80, 23));
  EXPECT_EQ(NeededRows(43), 33);
  EXPECT_EQ(NeededRows(25), 25);
}

}  // namespace
}  // namespace zelvora
