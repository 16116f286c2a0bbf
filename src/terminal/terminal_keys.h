// Key decoding for the terminal: from the characters and key codes that ncursesw delivers, and
// from raw bytes a terminal sends (keys typed while the terminal was being probed, and escape
// sequences that the terminal description does not know), to the program's key strings.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "console/key_string.h"

namespace zelvora {

// A typed character (not Esc): Enter (CR or LF), Tab, Backspace (BS or DEL), or a printable
// character as its code page 437 byte. Other control characters and characters that code page 437
// lacks give nothing.
std::optional<KeyString> KeyForChar(char32_t c);

// Alt together with a character: Alt-1 … Alt-9, Alt-0 give F1 … F10; Alt and a letter gives the
// PC's extended key of that combination (Alt-T zero 20, Alt-R zero 19, …). Others give nothing.
std::optional<KeyString> KeyForAltChar(char32_t c);

// An ncurses function key code (KEY_F(1), KEY_UP, KEY_BTAB, …); codes the program does not use
// give nothing.
std::optional<KeyString> KeyForCursesCode(int code);

// Decodes a run of bytes as a terminal sends them: UTF-8 characters, Esc, Esc followed by a
// character (Alt), and the CSI and SS3 sequences of xterm, VT220, rxvt and the Linux console for
// the keys the program uses. Sequences for other keys, and control strings (replies a terminal
// sends late), are swallowed whole. An Esc at the very end is the Esc key.
std::vector<KeyString> DecodeKeyBytes(std::string_view bytes);

// Whether bytes that begin with Esc stop inside an escape sequence or control string, so that
// the rest is still on its way.
bool IncompleteEscape(std::string_view bytes);

// The escape sequences of the keys that terminals send in more than one way, with the ncurses
// key code each stands for, to register with define_key.
struct KeySequence {
  const char* sequence;
  int code;
};
const std::vector<KeySequence>& AlternativeKeySequences();

}  // namespace zelvora
