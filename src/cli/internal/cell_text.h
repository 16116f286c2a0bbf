// Text cells of an imported table as code page 437: every character that has its place there as
// it is; a character a spreadsheet puts in for one of them (a dash for "-", typographic quotes,
// an ellipsis, the euro sign, a narrow or thin space) in that close form, which the row names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelvora {

struct Cp437Cell {
  std::string text;      // code page 437
  bool changed = false;  // a character was taken in its close form
};

// Nothing when a character has neither a place in code page 437 nor a close form, or when the
// text is not UTF-8.
std::optional<Cp437Cell> CellAsCp437(std::string_view utf8);

// A file name cell of a JSON table: each U+10FF80..U+10FFFF, which the reader makes of the
// escapes "\udc80".."\udcff" of a byte that is not UTF-8, back to that byte.
std::string WithRawBytes(std::string_view utf8);

// A JSON text with each lone escape "\udc80".."\udcff" (a byte of a file name that is not
// UTF-8, as Python writes it) made the escape of U+10FF80..U+10FFFF, which a JSON reader takes.
std::string WithRawByteEscapes(std::string_view json);

}  // namespace zelvora
