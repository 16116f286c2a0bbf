/*
 * Converts text between code page 437 bytes and UTF-8, one character at a time with Unicode code
 * points in between. One 256-entry array drives both directions: it is indexed by byte, and a hash
 * map built from it on first use answers the reverse question. Malformed input never stops a
 * conversion; it turns into a substitute character.
 */
#include "base/cp437.h"

#include <array>
#include <unordered_map>

namespace zelvora {
namespace {

constexpr std::array<char32_t, 256> kCp437 = {
#include "base/cp437_table.inc"
};

const std::unordered_map<char32_t, unsigned char>& ReverseTable() {
  static const auto* table = [] {
    auto* map = new std::unordered_map<char32_t, unsigned char>;
    // Counting down lets the lowest byte win when several bytes show the same character, as later
    // writes replace earlier ones.
    for (int b = 255; b >= 0; --b) (*map)[kCp437[b]] = static_cast<unsigned char>(b);
    // Byte 0 and byte 32 both show as a blank; a typed blank is byte 32.
    (*map)[U' '] = 32;
    return map;
  }();
  return *table;
}

}  // namespace

char32_t Cp437ToUnicode(unsigned char b) {
  return kCp437[b];
}

// U+007F is left out of the shortcut because byte 0x7F shows a glyph.
std::optional<unsigned char> UnicodeToCp437(char32_t c) {
  // Printable ASCII stands as it is; the table is asked for the rest.
  if (c >= 0x20 && c < 0x7F) return static_cast<unsigned char>(c);
  const auto& table = ReverseTable();
  auto it = table.find(c);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+2502 gives E2 94 82: the top 4 bits, then two groups of 6.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Needs pos < text.size(). Each call advances pos by at least one byte, so loops over a text end.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(pos);
  int extra = 0;
  char32_t c = 0;
  if (first < 0x80) {
    ++pos;
    return first;
  } else if ((first & 0xE0) == 0xC0) {
    extra = 1;
    c = first & 0x1F;
  } else if ((first & 0xF0) == 0xE0) {
    extra = 2;
    c = first & 0x0F;
  } else if ((first & 0xF8) == 0xF0) {
    extra = 3;
    c = first & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  if (pos + extra >= text.size()) {
    pos = text.size();
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) {
      // Stops at the offending byte so that it is decoded next: C3 41 gives U+FFFD, then "A".
      pos += i;
      return 0xFFFD;
    }
    c = (c << 6) | (byte(pos + i) & 0x3F);
  }
  pos += extra + 1;
  return c;
}

std::string Cp437(std::string_view utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t c = DecodeUtf8(utf8, pos);
    const auto b = UnicodeToCp437(c);
    out += static_cast<char>(b ? *b : '?');
  }
  return out;
}

std::string ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  // The unsigned loop variable keeps bytes from 128 up from becoming negative.
  for (unsigned char b : cp437) AppendUtf8(out, Cp437ToUnicode(b));
  return out;
}

}  // namespace zelvora
