/*
 * Gives keys readable names and turns UTF-8 text into plain character keys, one for each code page
 * 437 byte. Naming tries the list of named keys first and falls back to the key's code or
 * character.
 */
#include "console/key_string.h"

#include <string_view>

#include "base/cp437.h"

namespace zelvora {
namespace {

struct KeyName {
  const KeyString& key;
  std::string_view name;
};

// The readable names of the named keys.
const KeyName kKeyNames[] = {
    {kEnter, "Enter"},
    {kTab, "Tab"},
    {kBackspace, "Backspace"},
    {kEsc, "Esc"},
    {kShiftTab, "Shift-Tab"},
    {kAltR, "Alt-R"},
    {kAltT, "Alt-T"},
    {kHome, "Home"},
    {kUp, "Up"},
    {kPgUp, "PgUp"},
    {kLeft, "Left"},
    {kRight, "Right"},
    {kEnd, "End"},
    {kDown, "Down"},
    {kPgDn, "PgDn"},
    {kIns, "Ins"},
    {kDel, "Del"},
    {kF1, "F1"},
    {kF2, "F2"},
    {kF3, "F3"},
    {kF4, "F4"},
    {kF5, "F5"},
    {kF6, "F6"},
    {kF7, "F7"},
    {kF8, "F8"},
    {kF9, "F9"},
    {kF10, "F10"},
};

}  // namespace

std::string KeyString::Name() const {
  if (bytes_.empty()) return "None";
  for (const KeyName& k : kKeyNames) {
    // Must come before the control character test below, or Tab would be named "Char 9".
    if (k.key == *this) return std::string(k.name);
  }
  // Code() drops the leading zero byte, so without this test Extended(99) would be named "c".
  if (IsExtended()) return "Scan " + std::to_string(Code());
  const unsigned char c = Code();
  if (c < 32 || c == 127) return "Char " + std::to_string(c);
  return ToUtf8(bytes_);
}

std::vector<KeyString> TypeText(std::string_view utf8) {
  std::vector<KeyString> keys;
  for (unsigned char c : Cp437(utf8)) keys.push_back(KeyString::Char(c));
  return keys;
}

}  // namespace zelvora
