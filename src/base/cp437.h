// Code page 437: every text the program holds is code page 437 bytes. These functions convert
// between those bytes and Unicode (UTF-8) at the edges: source literals and the terminal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelvora {

// The Unicode character that code page 437 byte b shows on a PC screen (0x00 shows as a blank,
// 0x01-0x1F and 0x7F as their glyphs: ☺ ☻ ♥ … ⌂).
char32_t Cp437ToUnicode(unsigned char b);

// The code page 437 byte that shows Unicode character c, if code page 437 has it.
std::optional<unsigned char> UnicodeToCp437(char32_t c);

// Converts a UTF-8 text (a source literal) into code page 437 bytes. Every character must exist
// in code page 437; a character that does not becomes "?".
std::string Cp437(std::string_view utf8);

// Converts code page 437 bytes into UTF-8, every byte as the character it shows.
std::string ToUtf8(std::string_view cp437);

// Appends the UTF-8 encoding of c to out.
void AppendUtf8(std::string& out, char32_t c);

// Decodes one UTF-8 character from text at pos, advancing pos; invalid bytes give U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace zelvora
