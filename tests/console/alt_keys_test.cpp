#include "console/alt_keys.h"

#include <gtest/gtest.h>

namespace zelvora {
namespace {

TEST(AltKeys, AltWithADigitIsAFunctionKeyAndWithALetterItsExtendedKey) {
  EXPECT_EQ(KeyForAltChar(U't'), kAltT);
  EXPECT_EQ(KeyForAltChar(U'R'), kAltR);
  EXPECT_EQ(KeyForAltChar(U'a'), KeyString::Extended(30));
  EXPECT_EQ(KeyForAltChar(U'z'), KeyString::Extended(44));
  EXPECT_EQ(KeyForAltChar(U'1'), kF1);
  EXPECT_EQ(KeyForAltChar(U'9'), kF9);
  EXPECT_EQ(KeyForAltChar(U'0'), kF10);
  EXPECT_EQ(KeyForAltChar(U'ä'), std::nullopt);
  EXPECT_EQ(KeyForAltChar(U'['), std::nullopt);
}

TEST(AltKeys, AnEightBitCharacterIsTheAltKeyOfItsSevenBitCharacter) {
  struct Case {
    unsigned char cp437;
    std::optional<KeyString> key;
  };
  const Case cases[] = {
      {0xF1, kF1},          // ± (U+00B1) is Alt-1
      {0xF8, kF10},         // ° (U+00B0) is Alt-0
      {0xE6, kF5},          // µ (U+00B5) is Alt-5
      {0x93, kAltT},        // ô (U+00F4) is Alt-t
      {0xAB, KeyString()},  // ½ (U+00BD) is Alt-=, no key of the program
      {0x81, KeyString()},  // ü (U+00FC) is Alt-|, no key of the program
      {'A', std::nullopt},  // below U+00A0: a character of its own
      {0xFF, KeyString()},  // the no-break space (U+00A0) is Alt-space, no key
  };
  for (const Case& c : cases) EXPECT_EQ(AltKeyOfEightBitChar(c.cp437), c.key) << int{c.cp437};
}

}  // namespace
}  // namespace zelvora
