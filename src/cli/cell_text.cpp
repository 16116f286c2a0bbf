/*
 * Turns UTF-8 cell text into code page 437, and carries raw bytes from 0x80 up through JSON text.
 * For the latter, WithRawByteEscapes first rewrites their lone surrogate escapes as pairs that a
 * JSON reader can decode, and WithRawBytes then turns the decoded characters back into single
 * bytes. The two must agree on the range U+10FF80 to U+10FFFF.
 */
#include "cli/internal/cell_text.h"

#include <array>
#include <utility>

#include "base/cp437.h"

namespace zelvora {
namespace {

// The close forms, in code page 437 (which has them all as ASCII).
constexpr std::array<std::pair<char32_t, std::string_view>, 17> kCloseForms{{
    {U'\u2010', "-"},
    {U'\u2011', "-"},
    {U'\u2012', "-"},
    {U'\u2013', "-"},
    {U'\u2014', "-"},
    {U'\u2212', "-"},
    {U'\u201E', "\""},
    {U'\u201C', "\""},
    {U'\u201D', "\""},
    {U'\u201A', "'"},
    {U'\u2018', "'"},
    {U'\u2019', "'"},
    {U'\u2026', "..."},
    {U'\u20AC', "EUR"},
    {U'\u202F', " "},
    {U'\u2009', " "},
    {U'\u2007', " "},
}};

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}

// Only for characters that IsHex accepts; setting bit 0x20 makes a capital letter small.
int HexValue(char c) {
  return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

}  // namespace

std::optional<Cp437Cell> CellAsCp437(std::string_view utf8) {
  Cp437Cell cell;
  cell.text.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char ascii = utf8[pos];
    if (ascii >= 0x20 && ascii < 0x7F) {
      cell.text += ascii;
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    const char32_t c = DecodeUtf8(utf8, pos);
    // U+FFFD marks bytes that do not decode, unless the text holds that very character, which then
    // goes on to the tables like any other.
    if (c == 0xFFFD && utf8.substr(start, pos - start) != "\xEF\xBF\xBD") return std::nullopt;
    if (const std::optional<unsigned char> b = UnicodeToCp437(c)) {
      cell.text += static_cast<char>(*b);
      continue;
    }
    bool found = false;
    for (const auto& [from, to] : kCloseForms) {
      if (from != c) continue;
      cell.text += to;
      // Set for a close form only, so the caller can tell that the text is no longer what was
      // given, as when U+20AC became EUR.
      cell.changed = found = true;
      break;
    }
    if (!found) return std::nullopt;
  }
  return cell;
}

std::string WithRawBytes(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // U+10FF80..U+10FFFF: F4 8F BE 80 .. F4 8F BF BF.
    if (i + 3 < utf8.size() && utf8[i] == '\xF4' && utf8[i + 1] == '\x8F' &&
        (utf8[i + 2] == '\xBE' || utf8[i + 2] == '\xBF')) {
      // BE 80 gives 0 and so byte 0x80; BF BF gives 64 + 63 = 127 and so 0xFF.
      const int low = (utf8[i + 2] & 1) << 6 | (utf8[i + 3] & 0x3F);
      out += static_cast<char>(0x80 + low);
      i += 3;
      continue;
    }
    out += utf8[i];
  }
  return out;
}

std::string WithRawByteEscapes(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  bool inString = false;
  bool afterHighSurrogate = false;  // the escape before was \ud800..\udbff
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (!inString) {
      inString = c == '"';
      out += c;
      continue;
    }
    if (c == '"') {
      inString = false;
      afterHighSurrogate = false;
      out += c;
      continue;
    }
    if (c != '\\' || i + 1 >= json.size()) {
      afterHighSurrogate = false;
      out += c;
      continue;
    }
    if (json[i + 1] != 'u' || i + 5 >= json.size() || !IsHex(json[i + 2]) || !IsHex(json[i + 3]) ||
        !IsHex(json[i + 4]) || !IsHex(json[i + 5])) {
      afterHighSurrogate = false;
      out += c;
      out += json[i + 1];
      ++i;
      continue;
    }
    const int unit = HexValue(json[i + 2]) << 12 | HexValue(json[i + 3]) << 8 |
                     HexValue(json[i + 4]) << 4 | HexValue(json[i + 5]);
    if (!afterHighSurrogate && unit >= 0xDC80 && unit <= 0xDCFF) {
      constexpr char kHex[] = "0123456789abcdef";
      const int low = unit - 0xDC80;  // U+10FF80 + low: \udbff then \udf80 + low
      out += "\\udbff\\udf";
      out += kHex[(0x80 + low) >> 4];
      out += kHex[(0x80 + low) & 0xF];
    } else {
      out.append(json.substr(i, 6));
    }
    afterHighSurrogate = unit >= 0xD800 && unit <= 0xDBFF;
    i += 5;
  }
  return out;
}

}  // namespace zelvora
