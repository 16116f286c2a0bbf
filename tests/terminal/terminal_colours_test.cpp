#include "terminal/internal/terminal_colours.h"

#include <gtest/gtest.h>

namespace zelvora {
namespace {

TEST(TerminalColours, PcColoursMapToAnsiColours) {
  // PC: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light grey, then bright.
  // ANSI: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white, then bright.
  const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiColour(pc), ansi[pc]) << pc;
}

TEST(TerminalColours, DepthFollowsColoursAndPairs) {
  EXPECT_EQ(DepthFor(256, 65536), ColourDepth::k16);
  EXPECT_EQ(DepthFor(16, 256), ColourDepth::k16);
  EXPECT_EQ(DepthFor(256, 64), ColourDepth::k8);
  EXPECT_EQ(DepthFor(8, 64), ColourDepth::k8);
  EXPECT_EQ(DepthFor(8, 32), ColourDepth::kNone);
  EXPECT_EQ(DepthFor(0, 0), ColourDepth::kNone);
  EXPECT_TRUE(BrightBackgroundsFor(ColourDepth::k16, 65536));
  EXPECT_FALSE(BrightBackgroundsFor(ColourDepth::k16, 128));
  EXPECT_FALSE(BrightBackgroundsFor(ColourDepth::k8, 65536));
}

TEST(TerminalColours, TextAttributesShowTheirColours) {
  struct Case {
    int attr;
    ColourDepth depth;
    int fg, bg;  // ANSI colours the cell shows
    bool bold, blank;
  };
  const Case cases[] = {
      {79, ColourDepth::k16, 15, 1, false, false},  // white on red: the field being edited
      {31, ColourDepth::k16, 15, 4, false, false},  // white on blue: normal text
      {12 * 16 + 15, ColourDepth::k16, 15, 1, false, false},  // key bar: background 12 as red
      {0x1E, ColourDepth::k16, 11, 4, false, false},          // yellow on blue
      {7, ColourDepth::k16, 7, 0, false, false},
      {0x11, ColourDepth::k16, -1, 4, false, true},  // blue on blue: nothing to see
      {0x00, ColourDepth::k16, -1, 0, false, true},
      {0x99, ColourDepth::k16, 12, 4, false, false},  // light blue on (9 mod 8 =) blue
      {79, ColourDepth::k8, 7, 1, true, false},       // bold for bright on 8 colours
      {31, ColourDepth::k8, 7, 4, true, false},
      {0x07, ColourDepth::k8, 7, 0, false, false},
      {0x19, ColourDepth::k8, 4, 4, true, false},   // light blue on blue: bold blue
      {0x08, ColourDepth::k8, 7, 0, false, false},  // dark grey on black: light grey
      {0x44, ColourDepth::k8, -1, 1, false, true},
  };
  for (const Case& c : cases) {
    const CellStyle style = TextStyle(c.attr, c.depth);
    EXPECT_EQ(style.bold, c.bold) << c.attr;
    EXPECT_EQ(style.blank, c.blank) << c.attr;
    EXPECT_GT(style.pair, 0) << "pair 0 belongs to the terminal, attr " << c.attr;
    EXPECT_LT(style.pair, PairCount(c.depth, false)) << c.attr;
    const PairColours colours = ColoursOfPair(style.pair, c.depth);
    EXPECT_EQ(colours.bg, c.bg) << c.attr;
    if (!c.blank) {
      EXPECT_EQ(colours.fg, c.fg) << c.attr;
    }
  }
}

TEST(TerminalColours, DirectColourTerminalsGetTheBrightColoursAsRedGreenBlue) {
  // The first eight stay the terminal's own colours, numbered as on every terminal.
  for (int ansi = 0; ansi < 8; ++ansi) {
    EXPECT_EQ(TerminalColour(ansi, false), ansi);
    EXPECT_EQ(TerminalColour(ansi, true), ansi);
  }
  const int bright[8] = {0x555555, 0xFF5555, 0x55FF55, 0xFFFF55,
                         0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};
  for (int ansi = 8; ansi < 16; ++ansi) {
    EXPECT_EQ(TerminalColour(ansi, false), ansi);
    EXPECT_EQ(TerminalColour(ansi, true), bright[ansi - 8]) << ansi;
  }
  EXPECT_TRUE(IsDirectColour(0x1000000, false));
  EXPECT_TRUE(IsDirectColour(256, true));
  EXPECT_FALSE(IsDirectColour(256, false));
  EXPECT_FALSE(IsDirectColour(8, false));
}

TEST(TerminalColours, EveryColourCombinationHasAPairThatShowsIt) {
  for (ColourDepth depth : {ColourDepth::k8, ColourDepth::k16}) {
    for (bool bright : {false, true}) {
      if (bright && depth == ColourDepth::k8) continue;
      for (int bg = 0; bg < 16; ++bg) {
        for (int fg = 0; fg < 16; ++fg) {
          const CellStyle s = StyleFor(fg, bg, depth, bright);
          ASSERT_GT(s.pair, 0);
          ASSERT_LT(s.pair, PairCount(depth, bright));
          const int shownBg = bright ? bg : bg & 7;
          const PairColours c = ColoursOfPair(s.pair, depth);
          EXPECT_EQ(c.bg, AnsiColour(depth == ColourDepth::k8 ? shownBg & 7 : shownBg));
        }
      }
    }
  }
}

}  // namespace
}  // namespace zelvora
