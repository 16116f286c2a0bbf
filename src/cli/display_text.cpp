/*
 * Turns CP437 texts, file names and numbers into UTF-8 for output, and pads them to columns.
 */
#include "cli/internal/display_text.h"

#include <algorithm>
#include <charconv>

#include "base/cp437.h"

namespace zelvora {

std::string DisplayText(std::string_view cp437) {
  return ToUtf8(cp437);
}

// A text of blanks alone has no last non-blank character and gives "".
std::string TrimmedDisplayText(std::string_view cp437) {
  const std::size_t end = cp437.find_last_not_of(' ');
  return ToUtf8(cp437.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// Control characters and bytes that are not valid UTF-8 appear as the CP437 characters of their
// bytes, so that a name cannot steer the terminal. U+0085, the bytes C2 85, becomes two
// characters.
std::string DisplayFileName(std::string_view name) {
  std::string out;
  std::size_t pos = 0;
  while (pos < name.size()) {
    const std::size_t start = pos;
    const char32_t c = DecodeUtf8(name, pos);
    const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
    // A decoding error also yields U+FFFD; only its own three bytes show that the name really
    // holds that character.
    const bool invalid = c == 0xFFFD && name.substr(start, pos - start) != "\xEF\xBF\xBD";
    if (control || invalid) {
      for (std::size_t i = start; i < pos; ++i) {
        AppendUtf8(out, Cp437ToUnicode(static_cast<unsigned char>(name[i])));
      }
    } else {
      out.append(name.substr(start, pos - start));
    }
  }
  return out;
}

// Counts code points by skipping continuation bytes: "ä" has two bytes and width 1.
std::size_t DisplayWidth(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// The min keeps the unsigned difference from wrapping; a text wider than the column stays whole.
std::string PaddedLeft(const std::string& text, std::size_t width) {
  return std::string(width - std::min(width, DisplayWidth(text)), ' ') + text;
}

std::string PaddedRight(const std::string& text, std::size_t width) {
  return text + std::string(width - std::min(width, DisplayWidth(text)), ' ');
}

std::string TwoDecimalText(double v) {
  char buffer[64];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2);
  std::string text(buffer, written.ptr);
  // Small negative values such as -0.004 round to "-0.00", which would show a sign on zero.
  if (text == "-0.00") text = "0.00";
  return text;
}

}  // namespace zelvora
