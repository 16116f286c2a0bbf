// Texts for standard output and standard error: code page 437 bytes and file names as UTF-8 in
// which no byte of the data can act as a control character.
#pragma once

#include <string>
#include <string_view>

namespace zelvora {

// Code page 437 bytes as UTF-8, every byte as the character it shows (control bytes as their
// glyphs ☺ ♥ ♪ …, 0 as a blank).
std::string DisplayText(std::string_view cp437);

// The code page 437 text without its trailing blanks, as DisplayText.
std::string TrimmedDisplayText(std::string_view cp437);

// A name as the file system holds it: valid UTF-8 characters stay, except control characters;
// a control byte and every byte that is not part of valid UTF-8 is shown as its code page 437
// glyph.
std::string DisplayFileName(std::string_view name);

// The number of characters (code points) of a UTF-8 text.
std::size_t DisplayWidth(std::string_view utf8);

// A UTF-8 text with blanks before it (PaddedLeft) or after it (PaddedRight) to width characters.
std::string PaddedLeft(const std::string& text, std::size_t width);
std::string PaddedRight(const std::string& text, std::size_t width);

// A number for reading in an aligned table: two decimals, no sign on what rounds to 0.
std::string TwoDecimalText(double v);

}  // namespace zelvora
