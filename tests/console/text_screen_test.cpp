/*
 * Exercises a screen of character and attribute cells, addressed from row 1 and column 1, through
 * its printing, cursor, colour and read-back calls. Printing starts at the cursor, uses the
 * current attribute, wraps after column 80 and scrolls at the last row, so results depend on the
 * order of the calls before them.
 */
#include "console/text_screen.h"

#include <gtest/gtest.h>

#include "base/cp437.h"

namespace zelvora {
namespace {

TEST(TextScreen, StartsBlankInLightGreyOnBlackWithTheCursorHome) {
  TextScreen s;
  EXPECT_EQ(s.Rows(), 25);
  EXPECT_EQ(s.CursorRow(), 1);
  EXPECT_EQ(s.CursorCol(), 1);
  EXPECT_TRUE(s.CursorVisible());
  EXPECT_EQ(s.Shape(), CursorShape::kUnderline);
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      ASSERT_EQ(s.CharAt(r, c), ' ');
      ASSERT_EQ(s.AttrAt(r, c), 7);
    }
  }
}

TEST(TextScreen, SetModeClearsInTheCurrentColour) {
  TextScreen s;
  s.PrintAt(3, 3, "x");
  s.SetColours(15, 1);
  // The background is the high four bits and the foreground the low four: 1 * 16 + 15 = 31.
  EXPECT_EQ(s.Attr(), 31);
  s.SetMode(43);
  EXPECT_EQ(s.Rows(), 43);
  EXPECT_EQ(s.CharAt(3, 3), ' ');
  EXPECT_EQ(s.AttrAt(43, 80), 31);
  EXPECT_EQ(s.CursorRow(), 1);
  s.SetColours(15, 12);
  EXPECT_EQ(s.Attr(), 12 * 16 + 15);
  // Only the low eight bits are kept.
  s.SetAttr(0x1FF);
  EXPECT_EQ(s.Attr(), 0xFF);
}

TEST(TextScreen, PrintWritesInTheCurrentAttributeAndMovesTheCursor) {
  TextScreen s(43);
  s.SetAttr(79);
  s.PrintAt(4, 28, "12.50");
  EXPECT_EQ(s.RowBytes(4, 28, 32), "12.50");
  EXPECT_EQ(s.AttrAt(4, 28), 79);
  EXPECT_EQ(s.AttrAt(4, 32), 79);
  // The five characters fill columns 28 to 32; the next cell keeps the 7 it was created with.
  EXPECT_EQ(s.AttrAt(4, 33), 7);
  EXPECT_EQ(s.CursorRow(), 4);
  EXPECT_EQ(s.CursorCol(), 33);
}

TEST(TextScreen, TextPastColumn80WrapsAndTheLastRowScrolls) {
  TextScreen s;
  s.PrintAt(1, 79, "abc");
  EXPECT_EQ(s.RowBytes(1, 79, 80), "ab");
  EXPECT_EQ(s.CharAt(2, 1), 'c');
  EXPECT_EQ(s.CursorRow(), 2);
  EXPECT_EQ(s.CursorCol(), 2);

  // Ending exactly in column 80 leaves the cursor there and scrolls nothing, even on the last row.
  s.PrintAt(25, 1, std::string(80, 'z'));
  EXPECT_EQ(s.CursorRow(), 25);
  EXPECT_EQ(s.CursorCol(), 80);
  EXPECT_EQ(s.CharAt(1, 79), 'a');
  // The next character wraps and scrolls everything up by one row.
  s.Print("!");
  // The 'c' that wrapped to row 2 has moved up to row 1.
  EXPECT_EQ(s.CharAt(1, 1), 'c');
  EXPECT_EQ(s.RowBytes(24), std::string(80, 'z'));
  EXPECT_EQ(s.CharAt(25, 1), '!');
  EXPECT_EQ(s.CursorRow(), 25);

  s.Locate(25, 5);
  s.NewLine();
  EXPECT_EQ(s.CharAt(25, 1), ' ');
  EXPECT_EQ(s.CharAt(24, 1), '!');
  EXPECT_EQ(s.CursorCol(), 1);
}

TEST(TextScreen, LocateStaysOnTheScreen) {
  TextScreen s(43);
  const struct {
    int row, col, wantRow, wantCol;
  } cases[] = {{0, 0, 1, 1}, {44, 81, 43, 80}, {-5, 40, 1, 40}, {20, 100, 20, 80}};
  for (const auto& c : cases) {
    s.Locate(c.row, c.col);
    EXPECT_EQ(s.CursorRow(), c.wantRow);
    EXPECT_EQ(s.CursorCol(), c.wantCol);
  }
  // Unlike Locate, which clamps, direct cell access throws outside the grid.
  EXPECT_THROW(s.At(44, 1), std::out_of_range);
  EXPECT_THROW(s.At(1, 0), std::out_of_range);
}

TEST(TextScreen, RowsReadBackAsUtf8) {
  TextScreen s;
  s.PrintAt(1, 1, Cp437("┌─┐ Stück"));
  // Control codes are stored as cells and not acted on: 0x1B reads back as an arrow, 7 as a bullet
  // and 0 as a space. The explicit length keeps the zero byte.
  s.PrintAt(2, 1, std::string("\x1b\x07\x00", 3));
  EXPECT_EQ(s.RowText(1), "┌─┐ Stück" + std::string(71, ' '));
  EXPECT_EQ(s.Region(1, 2, 1, 5), "┌─┐ S\n←•   ");
  EXPECT_EQ(s.ToString().size(), s.Region(1, 25).size());
}

TEST(TextScreen, GenerationCountsChanges) {
  TextScreen s;
  const unsigned long g0 = s.Generation();
  s.Print("a");
  const unsigned long g1 = s.Generation();
  EXPECT_GT(g1, g0);
  s.Locate(5, 5);
  s.ShowCursor(false);
  // Moving or hiding the cursor leaves the count alone; only printing and clearing raise it here.
  EXPECT_EQ(s.Generation(), g1);
  s.Clear();
  EXPECT_GT(s.Generation(), g1);
}

}  // namespace
}  // namespace zelvora
