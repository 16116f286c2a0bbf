// Alt with a character, as the PC keyboard gives it: Alt-1 … Alt-0 are F1 … F10, Alt with a
// letter is that combination's extended key. The terminal's decoder and the line editor (which
// takes Alt keys a terminal sends as 8-bit characters) both ask here.
#pragma once

#include <optional>

#include "console/key_string.h"

namespace zelvora {

// Alt together with a character: Alt-1 … Alt-9, Alt-0 give F1 … F10; Alt and a letter gives the
// PC's extended key of that combination (Alt-T zero 20, Alt-R zero 19, …). Others give nothing.
std::optional<KeyString> KeyForAltChar(char32_t c);

// A terminal whose Alt sets the eighth bit sends Alt and a character c (U+0020 … U+007E) as the
// character c + 0x80 (xterm's default: Alt-1 is ±, Alt-0 °, Alt-T ô). For a typed code page 437
// character: nullopt when its character is not of that range (U+00A0 … U+00FE); else the key Alt
// gives with c, or an empty key when Alt with c is no key of the program.
std::optional<KeyString> AltKeyOfEightBitChar(unsigned char cp437);

}  // namespace zelvora
