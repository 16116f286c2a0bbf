// Key decoding for the terminal, built on the key table: from the characters and key codes that
// ncursesw delivers, and from raw bytes a terminal sends (escape sequences that the terminal
// description does not know, keys read together with late replies), to the program's key strings.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "console/alt_keys.h"
#include "console/key_string.h"

namespace zelvora {

// A typed character (not Esc): Enter (CR or LF), Tab, Backspace (BS or DEL), or a printable
// character as its code page 437 byte. Other control characters and characters that code page 437
// lacks give nothing.
std::optional<KeyString> KeyForChar(char32_t c);

// An ncurses key code: one of the codes the key table's sequences are registered under, or a
// code of the terminal description, decoded from the bytes it is bound to. Codes of keys the
// program does not use give nothing.
std::optional<KeyString> KeyForCursesCode(int code);

// Decodes a run of bytes as a terminal sends them: UTF-8 characters, Esc, Esc followed by a
// character (Alt), and the CSI and SS3 sequences of the key table. Sequences for other keys, and
// control strings (replies a terminal sends late), are swallowed whole. An Esc at the very end is
// the Esc key.
std::vector<KeyString> DecodeKeyBytes(std::string_view bytes);

// Whether bytes that begin with Esc stop inside an escape sequence or control string, so that
// the rest is still on its way.
bool IncompleteEscape(std::string_view bytes);

// The escape sequences of the key table with the ncurses key code each is registered under.
struct KeySequence {
  std::string_view sequence;
  int code;
};
std::vector<KeySequence> KeyRegistrations();

// Registers KeyRegistrations() with the current ncurses screen, replacing what the terminal
// description binds to those sequences.
void RegisterKeySequences();

}  // namespace zelvora
