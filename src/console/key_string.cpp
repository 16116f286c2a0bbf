#include "console/key_string.h"

#include "base/cp437.h"

namespace zelvora {

std::string KeyString::Name() const {
  if (bytes_.empty()) return "None";
  if (IsExtended()) {
    const int scan = Code();
    if (scan >= 59 && scan <= 68) return "F" + std::to_string(scan - 58);
    switch (scan) {
      case 15: return "Shift-Tab";
      case 19: return "Alt-R";
      case 20: return "Alt-T";
      case 71: return "Home";
      case 72: return "Up";
      case 73: return "PgUp";
      case 75: return "Left";
      case 77: return "Right";
      case 79: return "End";
      case 80: return "Down";
      case 81: return "PgDn";
      case 82: return "Ins";
      case 83: return "Del";
      default: return "Scan " + std::to_string(scan);
    }
  }
  const unsigned char c = Code();
  switch (c) {
    case 8: return "Backspace";
    case 9: return "Tab";
    case 13: return "Enter";
    case 27: return "Esc";
    default: break;
  }
  if (c < 32 || c == 127) return "Char " + std::to_string(c);
  return ToUtf8(bytes_);
}

std::vector<KeyString> TypeText(std::string_view utf8) {
  std::vector<KeyString> keys;
  for (unsigned char c : Cp437(utf8)) keys.push_back(KeyString::Char(c));
  return keys;
}

}  // namespace zelvora
