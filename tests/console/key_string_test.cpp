/*
 * Checks that key constants and factories give the expected byte string, display name and extended
 * flag, and that UTF-8 text becomes one key per character. The byte strings follow the PC
 * convention: a plain key is one byte, an extended key is a zero byte followed by its scan code.
 */
#include "console/key_string.h"

#include <gtest/gtest.h>

namespace zelvora {
namespace {

TEST(KeyString, KeysHaveTheirPcCodesAndNames) {
  struct Case {
    KeyString key;
    // The two-byte rows pass the length 2 explicitly, since a literal that starts with a zero byte
    // would otherwise become an empty string.
    std::string bytes;
    const char* name;
  };
  const Case cases[] = {
      {kEnter, "\r", "Enter"},
      {kTab, "\t", "Tab"},
      {kEsc, "\x1b", "Esc"},
      {kBackspace, "\b", "Backspace"},
      {kShiftTab, std::string("\0\x0F", 2), "Shift-Tab"},
      {kAltR, std::string("\0\x13", 2), "Alt-R"},
      {kAltT, std::string("\0\x14", 2), "Alt-T"},
      {kHome, std::string("\0\x47", 2), "Home"},
      {kUp, std::string("\0\x48", 2), "Up"},
      {kPgUp, std::string("\0\x49", 2), "PgUp"},
      {kLeft, std::string("\0\x4B", 2), "Left"},
      {kRight, std::string("\0\x4D", 2), "Right"},
      {kEnd, std::string("\0\x4F", 2), "End"},
      {kDown, std::string("\0\x50", 2), "Down"},
      {kPgDn, std::string("\0\x51", 2), "PgDn"},
      {kIns, std::string("\0\x52", 2), "Ins"},
      {kDel, std::string("\0\x53", 2), "Del"},
      {kF1, std::string("\0\x3B", 2), "F1"},
      {kF10, std::string("\0\x44", 2), "F10"},
      {KeyString::Extended(30), std::string("\0\x1E", 2), "Scan 30"},
      {KeyString::Char('a'), "a", "a"},
      {KeyString::Char(0x81), "\x81", "ü"},
      {KeyString::Char(7), "\x07", "Char 7"},
      {KeyString(), "", "None"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.key.Bytes(), c.bytes) << c.name;
    EXPECT_EQ(c.key.Name(), c.name);
    EXPECT_EQ(c.key.IsExtended(), c.bytes.size() == 2) << c.name;
  }
  // 68 is 0x44, the second byte of the F10 row above.
  EXPECT_EQ(kF10.Code(), 68);
  EXPECT_EQ(kF(5), kF5);
  EXPECT_TRUE(KeyString().IsEmpty());
  // A zero character typed on its own is not an extended key.
  EXPECT_FALSE(KeyString::Char(0).IsExtended());
}

TEST(KeyString, TypeTextGivesOneCodePage437KeyACharacter) {
  // In UTF-8 ß and § take two bytes each, so these six bytes must give four keys.
  const std::vector<KeyString> keys = TypeText("Aß §");
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0], KeyString::Char('A'));
  EXPECT_EQ(keys[1], KeyString::Char(0xE1));
  EXPECT_EQ(keys[2], KeyString::Char(' '));
  EXPECT_EQ(keys[3], KeyString::Char(21));
}

}  // namespace
}  // namespace zelvora
