/*
 * Compares the exact bytes of BlockScreenBytes for small grids of cells, and those of Utf8 for
 * single characters. ReadableSequences puts visible tags in place of control sequences, so an
 * expected string shows the order of row starts, colour changes and glyphs.
 */
#include "console/block_screen.h"

#include <gtest/gtest.h>

namespace zelvora {
namespace {

// Sequences with readable stand-ins: <fg/bg> sets the colours, [R] resets, [B] turns bold on.
BlockSequences ReadableSequences(int rows) {
  BlockSequences s;
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 16; ++bg) {
      BlockStyle& style = s.styles[static_cast<std::size_t>(fg * 16 + bg)];
      // Foregrounds 8 to 15 share the text of 0 to 7 and differ only in the bold flag: 12 on 1 is
      // <4/1> with bold.
      style.colours = "<" + std::to_string(fg & 7) + "/" + std::to_string(bg) + ">";
      style.bold = fg >= 8;
      style.blank = fg == bg;
    }
  }
  s.reset = "[R]";
  s.bold = "[B]";
  s.wrapOff = "[w-]";
  s.wrapOn = "[w+]";
  for (int r = 0; r < rows; ++r) s.rowStarts.push_back("{" + std::to_string(r) + "}");
  return s;
}

TEST(BlockScreenBytes, ColoursOnlyWhereTheyChangeBoldOnAndOffBlankGlyphsAsSpaces) {
  const std::vector<BlockCell> cells = {
      {U'\u2580', 4, 0},  {U'\u2580', 4, 0}, {U'\u2588', 12, 1},
      {U'\u2591', 12, 1}, {U'\u2588', 3, 3}, {U'x', 4, 0},
  };
  // Bold ends only through [R], after which the colours are sent anew; a style unchanged across
  // {1} is not repeated.
  EXPECT_EQ(BlockScreenBytes(cells, 3, 2, ReadableSequences(2)),
            "[w-]{0}<4/0>\u2580\u2580[B]<4/1>\u2588"
            "{1}\u2591[R]<3/3> <4/0>x[R][w+]");
}

TEST(BlockScreenBytes, StylesThatLookAlikeAreNotRepeated) {
  BlockSequences s = ReadableSequences(1);
  // Foregrounds 1 and 2 now have equal bytes, so comparing colour numbers instead of sequences
  // would fail here.
  s.styles[1 * 16 + 0].colours = s.styles[2 * 16 + 0].colours;
  const std::vector<BlockCell> cells = {{U'a', 2, 0}, {U'b', 1, 0}, {U'c', 2, 0}};
  EXPECT_EQ(BlockScreenBytes(cells, 3, 1, s), "[w-]{0}<2/0>abc[R][w+]");
}

TEST(BlockScreenBytes, RowsBeyondTheKnownRowStartsAreLeftOut) {
  const std::vector<BlockCell> cells(4, BlockCell{U'\u2588', 7, 0});
  EXPECT_EQ(BlockScreenBytes(cells, 2, 2, ReadableSequences(1)), "[w-]{0}<7/0>\u2588\u2588[R][w+]");
}

TEST(Utf8, OneToFourBytes) {
  EXPECT_EQ(Utf8(U'A'), "A");
  EXPECT_EQ(Utf8(U'\u00e4'), "\xc3\xa4");
  EXPECT_EQ(Utf8(U'\u2584'), "\xe2\x96\x84");
  EXPECT_EQ(Utf8(U'\U0001F600'), "\xf0\x9f\x98\x80");
}

}  // namespace
}  // namespace zelvora
