#include "terminal/internal/block_screen.h"

#include <gtest/gtest.h>

namespace zelvora {
namespace {

// Sequences with readable stand-ins, as for an 8-colour terminal: <fN> and <bN> set a colour,
// [R] resets, [B] turns bold on (the bright foregrounds), {r} starts row r.
BlockSequences ReadableSequences(int rows) {
  BlockSequences s;
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 16; ++bg) {
      BlockStyle& style = s.styles[static_cast<std::size_t>(fg * 16 + bg)];
      style.fg = fg & 7;
      style.bg = bg;
      style.setFg = "<f" + std::to_string(fg & 7) + ">";
      style.setBg = "<b" + std::to_string(bg) + ">";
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
      {U'\u2580', 4, 0},  {U'\u2584', 4, 0}, {U'\u2588', 12, 1},
      {U'\u2591', 12, 1}, {U'\u2588', 3, 3}, {U'x', 4, 0},
  };
  // Bold stays on over the blank (it shows only its background) and goes off with a reset,
  // after which both colours are set again.
  EXPECT_EQ(BlockScreenBytes(cells, 3, 2, ReadableSequences(2)),
            "[w-]{0}<f4><b0>\u2580\u2584[B]<b1>\u2588"
            "{1}\u2591<b3> [R]<f4><b0>x[R][w+]");
}

TEST(BlockScreenBytes, ABlankTakesOnlyItsBackgroundAndLooksAlikeAreNotSetAgain) {
  BlockSequences s = ReadableSequences(1);
  // PC colours 1 and 2 shown alike by this terminal.
  s.styles[1 * 16 + 0].fg = s.styles[2 * 16 + 0].fg;
  s.styles[1 * 16 + 0].setFg = s.styles[2 * 16 + 0].setFg;
  const std::vector<BlockCell> cells = {{U'a', 2, 0}, {U'b', 1, 0}, {U' ', 5, 0},
                                        {U'c', 2, 0}, {U' ', 6, 4}, {U'd', 6, 4}};
  EXPECT_EQ(BlockScreenBytes(cells, 6, 1, s), "[w-]{0}<f2><b0>ab c<b4> <f6>d[R][w+]");
}

TEST(BlockScreenBytes, RowsBeyondTheKnownRowStartsAreLeftOut) {
  const std::vector<BlockCell> cells(4, BlockCell{U'\u2588', 7, 0});
  EXPECT_EQ(BlockScreenBytes(cells, 2, 2, ReadableSequences(1)),
            "[w-]{0}<f7><b0>\u2588\u2588[R][w+]");
}

// A run of one look goes out as its character and a repeat of the rest where that is shorter;
// a run broken by another look, or a row's end, starts again. Characters of more than one byte
// are never repeated: not every terminal that repeats can repeat them.
TEST(BlockScreenBytes, RunsOfOneByteAreRepeatedByTheTerminalWhereThatIsShorter) {
  struct Case {
    const char* what;
    bool terminalRepeats;
    std::vector<BlockCell> row;
    std::string expected;
  };
  const BlockCell blank{U' ', 7, 0}, blankOtherInk{U' ', 3, 0}, dot{U'.', 14, 0};
  const BlockCell shade{U'\u2591', 10, 0};
  const std::string s = "\u2591";
  const std::vector<Case> cases = {
      {"six blanks of any ink",
       true,
       {blank, blankOtherInk, blank, blank, blank, blank},
       "<b0> (r5)"},
      {"four blanks", true, {blank, blank, blank, blank}, "<b0>    "},
      {"six dots", true, {dot, dot, dot, dot, dot, dot}, "[B]<f6><b0>.(r5)"},
      {"no repeat", false, {blank, blank, blank, blank, blank, blank}, "<b0>      "},
      {"shades",
       true,
       {shade, shade, shade, shade, shade, shade},
       "[B]<f2><b0>" + s + s + s + s + s + s},
      {"broken run",
       true,
       {blank, blank, blank, blank, blank, blank, dot, blank, blank},
       "<b0> (r5)[B]<f6>.  "},
  };
  for (const Case& c : cases) {
    BlockSequences seq = ReadableSequences(1);
    if (c.terminalRepeats) {
      seq.repeatBefore = "(r";
      seq.repeatAfter = ")";
    }
    const int cols = static_cast<int>(c.row.size());
    EXPECT_EQ(BlockScreenBytes(c.row, cols, 1, seq), "[w-]{0}" + c.expected + "[R][w+]") << c.what;
  }
}

TEST(Utf8, OneToFourBytes) {
  EXPECT_EQ(Utf8(U'A'), "A");
  EXPECT_EQ(Utf8(U'\u00e4'), "\xc3\xa4");
  EXPECT_EQ(Utf8(U'\u2584'), "\xe2\x96\x84");
  EXPECT_EQ(Utf8(U'\U0001F600'), "\xf0\x9f\x98\x80");
}

}  // namespace
}  // namespace zelvora
