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

TEST(TerminalColours, EachModeGivesTheSixteenPcColours) {
  struct Case {
    int pc;
    int rgb;   // the PC's own colour
    int cube;  // nearest of the 256-colour table
  };
  const Case cases[] = {
      {0, 0x000000, 16},   {1, 0x0000AA, 19},   {2, 0x00AA00, 34},   {3, 0x00AAAA, 37},
      {4, 0xAA0000, 124},  {5, 0xAA00AA, 127},  {6, 0xAA5500, 130},  {7, 0xAAAAAA, 248},
      {8, 0x555555, 240},  {9, 0x5555FF, 63},   {10, 0x55FF55, 83},  {11, 0x55FFFF, 87},
      {12, 0xFF5555, 203}, {13, 0xFF55FF, 207}, {14, 0xFFFF55, 227}, {15, 0xFFFFFF, 231},
  };
  for (const Case& c : cases) {
    const int ansi = AnsiColour(c.pc);
    EXPECT_EQ(PcRgb(c.pc), c.rgb) << c.pc;
    EXPECT_EQ(TerminalColour(ansi, ColourMode::kPalette), ansi) << c.pc;
    EXPECT_EQ(TerminalColour(ansi, ColourMode::kCube), c.cube) << c.pc;
    // Below 256 a direct-colour description may take the number for a palette entry: black and
    // blue get a green of 1.
    const int direct = c.rgb < 256 ? c.rgb | 0x100 : c.rgb;
    EXPECT_EQ(TerminalColour(ansi, ColourMode::kDirect), direct) << c.pc;
  }
  EXPECT_EQ(ModeFor(0x1000000, false), ColourMode::kDirect);
  EXPECT_EQ(ModeFor(256, true), ColourMode::kDirect);
  EXPECT_EQ(ModeFor(256, false), ColourMode::kCube);
  EXPECT_EQ(ModeFor(88, false), ColourMode::kPalette);
  EXPECT_EQ(ModeFor(16, false), ColourMode::kPalette);
  EXPECT_EQ(ModeFor(8, false), ColourMode::kPalette);
}

TEST(TerminalColours, DirectColourAndSixteenColourDescriptionsAreTriedFirst) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* term;
    const char* colorterm;
    Names names;
  };
  const Case cases[] = {
      {"xterm-256color", "truecolor", {"xterm-direct"}},
      {"xterm-256color", "24bit", {"xterm-direct"}},
      {"xterm-256color", "", {}},
      {"xterm-256color", "rxvt-xpm", {}},
      {"xterm-kitty", "truecolor", {"kitty-direct"}},
      {"alacritty", "truecolor", {"alacritty-direct"}},
      {"konsole-16color", "truecolor", {"konsole-direct"}},
      {"xterm-direct", "truecolor", {}},
      {"xterm", "truecolor", {"xterm-direct", "xterm-16color"}},
      {"xterm", "", {"xterm-16color"}},
      {"xterm-color", "", {}},
      {"linux", "", {}},
      {"", "truecolor", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PreferredTerminals(c.term, c.colorterm), c.names) << c.term << " " << c.colorterm;
  }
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
