/*
 * Checks the conversions between code page 437 bytes, Unicode characters and UTF-8 text. Single
 * bytes are compared with known glyphs and then sent there and back, whole texts go through Cp437
 * and ToUtf8, and DecodeUtf8 and AppendUtf8 are tested on their own. The cases also fix what
 * happens to input without an exact counterpart: a question mark in code page 437, U+FFFD for
 * broken UTF-8.
 */
#include "base/cp437.h"

#include <gtest/gtest.h>

namespace zelvora {
namespace {

TEST(Cp437, BytesShowThePcGlyphs) {
  struct Case {
    unsigned char byte;
    char32_t shows;
  };
  const Case cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x08, U'\u25D8'}, {0x0A, U'\u25D9'},
      {0x0D, U'\u266A'}, {0x15, U'\u00A7'}, {0x1B, U'\u2190'}, {0x1F, U'\u25BC'}, {0x20, U' '},
      {0x41, U'A'},      {0x7E, U'~'},      {0x7F, U'\u2302'}, {0x81, U'\u00FC'}, {0x84, U'\u00E4'},
      {0x8E, U'\u00C4'}, {0x94, U'\u00F6'}, {0x99, U'\u00D6'}, {0x9A, U'\u00DC'}, {0x9B, U'\u00A2'},
      {0xB3, U'\u2502'}, {0xBF, U'\u2510'}, {0xC0, U'\u2514'}, {0xC1, U'\u2534'}, {0xC2, U'\u252C'},
      {0xC4, U'\u2500'}, {0xD9, U'\u2518'}, {0xDA, U'\u250C'}, {0xE1, U'\u00DF'}, {0xFE, U'\u25A0'},
      {0xFF, U'\u00A0'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.shows) << "byte " << int(c.byte);
  }
}

TEST(Cp437, EveryByteComesBackFromItsGlyphAndNoneIsAControlCharacter) {
  // Starts at 1 because bytes 0 and 32 both show U+0020, which can map back to only one of them.
  // Byte 255 does come back, since its U+00A0 is distinct from the blank.
  for (int b = 1; b < 256; ++b) {
    const char32_t u = Cp437ToUnicode(static_cast<unsigned char>(b));
    EXPECT_FALSE(u < 0x20 || (u >= 0x7F && u < 0xA0)) << "byte " << b;
    const auto back = UnicodeToCp437(u);
    ASSERT_TRUE(back.has_value()) << "byte " << b;
    EXPECT_EQ(*back, b);
  }
  // Byte 0 and the blank look alike; a typed blank is byte 32.
  EXPECT_EQ(UnicodeToCp437(U' '), 32);
  EXPECT_FALSE(UnicodeToCp437(U'\u20AC').has_value());  // the euro sign is missing
  EXPECT_FALSE(UnicodeToCp437(U'\u001B').has_value());  // ESC is no glyph
}

TEST(Cp437, ConvertsTextsBothWays) {
  struct Case {
    const char* utf8;
    std::string cp437;
  };
  // A hex escape takes in every hex digit that follows, so "\x81" must end its literal before the
  // c of "ck-R".
  const Case cases[] = {
      {"Sonstige Erlöse........ ", "Sonstige Erl\x94se........ "},
      {"Stück-R",
       "St\x81"
       "ck-R"},
      {"ÄÖÜäöüß", "\x8E\x99\x9A\x84\x94\x81\xE1"},
      {"┌─┬┐│└┴┘", "\xDA\xC4\xC2\xBF\xB3\xC0\xC1\xD9"},
      {"§ ☺ ⌂", "\x15 \x01 \x7F"},
      {"5 €", "5 ?"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437(c.utf8), c.cp437) << c.utf8;
    // The euro sign has become a question mark, so that text cannot be restored.
    if (std::string(c.utf8).find("€") == std::string::npos) {
      EXPECT_EQ(ToUtf8(c.cp437), c.utf8);
    }
  }
  // Control bytes from data come out as glyphs, never as control bytes.
  EXPECT_EQ(ToUtf8(std::string("\x1b[2J\x07", 5)), "←[2J•");
  // Built by count, since a literal "\0" passed as a C string would be empty.
  EXPECT_EQ(ToUtf8(std::string(1, '\0')), " ");
}

TEST(Cp437, DecodesUtf8AndReplacesBrokenSequences) {
  struct Case {
    std::string text;
    std::vector<char32_t> chars;
  };
  // A broken sequence ends before the first byte that doesn't fit, which is then read afresh: E2
  // 28 A1 gives U+FFFD, the bracket 28, and U+FFFD for the lone A1.
  const Case cases[] = {
      {"a\xC3\xA4\xE2\x94\x80\xF0\x9F\x98\x80", {U'a', U'ä', U'─', U'\U0001F600'}},
      {"\xC3", {0xFFFD}},         // cut off at the end
      {"\xE2\x94", {0xFFFD}},     // cut off at the end
      {"\xC3(", {0xFFFD, U'('}},  // no continuation byte
      {"\x80x", {0xFFFD, U'x'}},  // a lone continuation byte
      {"\xFFy", {0xFFFD, U'y'}},  // never valid
      {"\xE2\x28\xA1", {0xFFFD, U'(', 0xFFFD}},
  };
  for (const Case& c : cases) {
    std::vector<char32_t> got;
    std::size_t pos = 0;
    while (pos < c.text.size()) {
      const std::size_t before = pos;
      got.push_back(DecodeUtf8(c.text, pos));
      // Each call must consume at least one byte, or this loop would never end on broken input.
      ASSERT_GT(pos, before);
    }
    EXPECT_EQ(got, c.chars) << ::testing::PrintToString(c.text);
  }
}

TEST(Cp437, EncodesUtf8OfEveryLength) {
  const std::pair<char32_t, std::string> cases[] = {
      {U'A', "A"},
      {U'ü', "\xC3\xBC"},
      {U'─', "\xE2\x94\x80"},
      {U'\U0001FB00', "\xF0\x9F\xAC\x80"},
  };
  for (const auto& [c, bytes] : cases) {
    std::string out;
    AppendUtf8(out, c);
    EXPECT_EQ(out, bytes);
    std::size_t pos = 0;
    EXPECT_EQ(DecodeUtf8(out, pos), c);
    EXPECT_EQ(pos, out.size());
  }
}

}  // namespace
}  // namespace zelvora
