#include "console/alt_keys.h"

#include <array>

#include "base/cp437.h"

namespace zelvora {
namespace {

// PC scan codes of Alt with the letters A to Z.
constexpr std::array<unsigned char, 26> kAltLetterScan = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A … M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N … Z
};

}  // namespace

std::optional<KeyString> KeyForAltChar(char32_t c) {
  if (c >= '1' && c <= '9') return kF(static_cast<int>(c - '0'));
  if (c == '0') return kF10;
  if (c >= 'a' && c <= 'z') return KeyString::Extended(kAltLetterScan[c - 'a']);
  if (c >= 'A' && c <= 'Z') return KeyString::Extended(kAltLetterScan[c - 'A']);
  return std::nullopt;
}

std::optional<KeyString> AltKeyOfEightBitChar(unsigned char cp437) {
  const char32_t u = Cp437ToUnicode(cp437);
  if (u < 0xA0 || u > 0xFE) return std::nullopt;
  return KeyForAltChar(u - 0x80).value_or(KeyString());
}

}  // namespace zelvora
