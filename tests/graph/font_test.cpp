#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "base/cp437.h"
#include "console/font_8x8.h"

namespace zelvora {
namespace {

int Bits(const Glyph8x8& g) {
  int n = 0;
  for (std::uint8_t row : g) n += std::popcount(row);
  return n;
}

TEST(Font8x8, BlanksAreEmptyAndEveryOtherCharacterShows) {
  for (int b = 0; b < 256; ++b) {
    const bool blank = b == 0x00 || b == 0x20 || b == 0xFF;
    EXPECT_EQ(Bits(GlyphOf(static_cast<unsigned char>(b))) == 0, blank) << "byte " << b;
  }
}

TEST(Font8x8, PrintableCharactersHaveTheirOwnGlyphs) {
  // Two different characters with the same picture would be misread on the graph screen. Only
  // code page 437's own look-alikes may share one (none of the letters and digits).
  std::map<Glyph8x8, int> seen;
  for (int b = 1; b < 255; ++b) {
    if (b == 0x20) continue;
    const Glyph8x8& g = GlyphOf(static_cast<unsigned char>(b));
    const auto [it, fresh] = seen.emplace(g, b);
    EXPECT_TRUE(fresh) << "byte " << b << " looks like byte " << it->second;
  }
}

TEST(Font8x8, RowsRunTopDownWithTheLeftPixelInTheHighBit) {
  // "L": a stem at the left from the top, a foot along the bottom row of ink.
  const Glyph8x8& l = GlyphOf('L');
  EXPECT_NE(l[0] & 0xC0, 0) << "top row starts at the left";
  EXPECT_EQ(l[0] & 0x03, 0) << "top row leaves the right side clear";
  EXPECT_EQ(std::popcount(l[6]), 7) << "the foot";
  EXPECT_EQ(l[7], 0) << "the bottom row is the gap below the line";
  // "_" lies on the bottom row, "¯"-like "▀" fills the top half.
  EXPECT_EQ(GlyphOf('_')[7], 0xFF);
  EXPECT_EQ(GlyphOf(0xDF)[0], 0xFF);
  EXPECT_EQ(GlyphOf(0xDF)[7], 0x00);
  EXPECT_EQ(GlyphOf(0xDD)[3], 0xF0) << "▌ is the left half";
}

TEST(Font8x8, GermanLettersAreTheBaseLettersWithDots) {
  // ä, ö, ü, Ä, Ö, Ü: the dots on top, and a body that differs from the plain letter only there.
  const std::pair<const char*, char> pairs[] = {{"ä", 'a'}, {"ö", 'o'}, {"ü", 'u'}};
  for (const auto& [umlaut, base] : pairs) {
    const Glyph8x8& u = GlyphOf(static_cast<unsigned char>(Cp437(umlaut)[0]));
    const Glyph8x8& a = GlyphOf(static_cast<unsigned char>(base));
    EXPECT_NE(u[0], 0) << umlaut << " has its dots";
    EXPECT_EQ(std::popcount(u[0]), 4) << umlaut << ": two dots of two pixels";
    for (int y = 2; y < 8; ++y) EXPECT_EQ(u[y], a[y]) << umlaut << " row " << y;
  }
  for (const char* capital : {"Ä", "Ö", "Ü", "ß"}) {
    EXPECT_GT(Bits(GlyphOf(static_cast<unsigned char>(Cp437(capital)[0]))), 10) << capital;
  }
}

}  // namespace
}  // namespace zelvora
