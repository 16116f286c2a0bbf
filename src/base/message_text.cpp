#include "base/message_text.h"

#include "base/cp437.h"

namespace zelvora {
namespace {

void AppendEscape(std::string& out, unsigned char b) {
  static constexpr char kHex[] = "0123456789abcdef";
  switch (b) {
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    default: break;
  }
  out += "\\x";
  out += kHex[b >> 4];
  out += kHex[b & 0x0F];
}

}  // namespace

std::string MessageText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const unsigned char first = static_cast<unsigned char>(utf8[pos]);
    if (first >= 0x20 && first < 0x7F) {
      out += static_cast<char>(first);
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    const char32_t c = DecodeUtf8(utf8, pos);
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    // Invalid bytes decode to U+FFFD; an overlong form decodes to a character whose own
    // encoding is shorter. Neither is shown as it stands.
    std::string encoded;
    AppendUtf8(encoded, c);
    const bool invalid = encoded != utf8.substr(start, pos - start);
    if (control || invalid) {
      for (std::size_t i = start; i < pos; ++i)
        AppendEscape(out, static_cast<unsigned char>(utf8[i]));
    } else {
      out.append(utf8.substr(start, pos - start));
    }
  }
  return out;
}

}  // namespace zelvora
