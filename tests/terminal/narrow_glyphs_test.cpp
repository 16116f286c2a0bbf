#include "terminal/internal/narrow_glyphs.h"

#include <gtest/gtest.h>

namespace zelvora {
namespace {

TEST(NarrowGlyphs, BoxLinesOfEveryWeightDrawWithTheLineDrawingSet) {
  struct Case {
    char32_t c;
    char lineDrawing;
    char ascii;
  };
  // The line-drawing set has one weight, so ┌, ╔, ╒ and ╭ all give 'l'. In ASCII the corners and
  // junctions can no longer be told apart and become '+'.
  const Case cases[] = {
      {U'─', 'q', '-'}, {U'━', 'q', '-'}, {U'═', 'q', '-'}, {U'│', 'x', '|'}, {U'║', 'x', '|'},
      {U'┌', 'l', '+'}, {U'╔', 'l', '+'}, {U'╒', 'l', '+'}, {U'╭', 'l', '+'}, {U'┐', 'k', '+'},
      {U'╗', 'k', '+'}, {U'└', 'm', '+'}, {U'╚', 'm', '+'}, {U'┘', 'j', '+'}, {U'╝', 'j', '+'},
      {U'├', 't', '+'}, {U'╠', 't', '+'}, {U'┤', 'u', '+'}, {U'╣', 'u', '+'}, {U'┬', 'w', '+'},
      {U'╦', 'w', '+'}, {U'┴', 'v', '+'}, {U'╩', 'v', '+'}, {U'┼', 'n', '+'}, {U'╬', 'n', '+'},
      {U'▒', 'a', '#'}, {U'░', 'h', ':'}, {U'█', '0', '#'}, {U'◆', '`', '*'}, {U'°', 'f', 'o'},
      {U'±', 'g', '+'}, {U'≤', 'y', '<'}, {U'≥', 'z', '>'}, {U'π', '{', 'p'}, {U'£', '}', 'L'},
  };
  for (const Case& c : cases) {
    const NarrowGlyph g = NarrowForm(c.c);
    // The cast prints the code point as a number, since C++20 streams refuse a char32_t.
    EXPECT_EQ(g.lineDrawing, c.lineDrawing) << static_cast<unsigned>(c.c);
    EXPECT_EQ(g.ascii, c.ascii) << static_cast<unsigned>(c.c);
  }
}

TEST(NarrowGlyphs, TheRestHasACloseAsciiForm) {
  struct Case {
    char32_t c;
    char ascii;
  };
  // '?' is the expected result for € and ☃, which have no look-alike here.
  const Case cases[] = {
      {U'A', 'A'}, {U' ', ' '}, {U'~', '~'}, {U'▀', '"'}, {U'▄', '_'}, {U'▌', '['},
      {U'▐', ']'}, {U'α', 'a'}, {U'Σ', 'S'}, {U'∞', '8'}, {U'→', '>'}, {U'ä', 'a'},
      {U'ß', 's'}, {U'♪', 'd'}, {U'€', '?'}, {U'☃', '?'},
  };
  for (const Case& c : cases) {
    const NarrowGlyph g = NarrowForm(c.c);
    EXPECT_EQ(g.ascii, c.ascii) << static_cast<unsigned>(c.c);
  }
  // Printable ASCII stays itself and never goes to the line-drawing set.
  for (char32_t c = 0x20; c < 0x7F; ++c) {
    EXPECT_EQ(NarrowForm(c).ascii, static_cast<char>(c));
    EXPECT_EQ(NarrowForm(c).lineDrawing, 0);
  }
}

}  // namespace
}  // namespace zelvora
