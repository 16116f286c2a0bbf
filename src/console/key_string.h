// KeyString: one key as the line editor returns it: one character, or the character 0 followed
// by the scan code of an extended key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelvora {

class KeyString {
 public:
  KeyString() = default;
  static KeyString Char(unsigned char c) { return KeyString(std::string(1, static_cast<char>(c))); }
  static KeyString Extended(unsigned char scan) {
    std::string s(2, '\0');
    s[1] = static_cast<char>(scan);
    return KeyString(s);
  }

  bool IsExtended() const { return bytes_.size() == 2 && bytes_[0] == '\0'; }
  bool IsEmpty() const { return bytes_.empty(); }
  // The character of a plain key, or the scan code of an extended key.
  unsigned char Code() const {
    return bytes_.empty() ? 0 : static_cast<unsigned char>(bytes_.back());
  }
  const std::string& Bytes() const { return bytes_; }
  // A readable name: "Enter", "F10", "Alt-T", "a", "Char 7", "Scan 99".
  std::string Name() const;

  friend bool operator==(const KeyString&, const KeyString&) = default;

 private:
  explicit KeyString(std::string bytes) : bytes_(std::move(bytes)) {}
  std::string bytes_;
};

inline const KeyString kBackspace = KeyString::Char(8);
inline const KeyString kTab = KeyString::Char(9);
inline const KeyString kEnter = KeyString::Char(13);
inline const KeyString kEsc = KeyString::Char(27);
inline const KeyString kShiftTab = KeyString::Extended(15);
inline const KeyString kAltR = KeyString::Extended(19);
inline const KeyString kAltT = KeyString::Extended(20);
inline const KeyString kHome = KeyString::Extended(71);
inline const KeyString kUp = KeyString::Extended(72);
inline const KeyString kPgUp = KeyString::Extended(73);
inline const KeyString kLeft = KeyString::Extended(75);
inline const KeyString kRight = KeyString::Extended(77);
inline const KeyString kEnd = KeyString::Extended(79);
inline const KeyString kDown = KeyString::Extended(80);
inline const KeyString kPgDn = KeyString::Extended(81);
inline const KeyString kIns = KeyString::Extended(82);
inline const KeyString kDel = KeyString::Extended(83);
// F1 … F10: scan codes 59 … 68.
inline KeyString kF(int n) {
  return KeyString::Extended(static_cast<unsigned char>(58 + n));
}
inline const KeyString kF1 = kF(1);
inline const KeyString kF2 = kF(2);
inline const KeyString kF3 = kF(3);
inline const KeyString kF4 = kF(4);
inline const KeyString kF5 = kF(5);
inline const KeyString kF6 = kF(6);
inline const KeyString kF7 = kF(7);
inline const KeyString kF8 = kF(8);
inline const KeyString kF9 = kF(9);
inline const KeyString kF10 = kF(10);

// The keys that type a UTF-8 text, one code page 437 character each (for test scripts).
std::vector<KeyString> TypeText(std::string_view utf8);

}  // namespace zelvora
