// The key table: every key the program knows from a terminal, once: its key string, its readable
// name and the byte sequences terminals send for it (xterm in normal and application mode,
// VT220, rxvt, the Linux console, Esc + digit for F1 … F10). The terminal's key decoder, the
// sequences it registers with the screen library and KeyString::Name() are all built from it.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "console/key_string.h"

namespace zelvora {

struct KeyFact {
  KeyString key;
  std::string_view name;
  std::vector<std::string_view> bytes;
};

const std::vector<KeyFact>& KeyTable();

// The row whose bytes include exactly these bytes, or nullptr.
const KeyFact* FindKeyByBytes(std::string_view bytes);
// The row of a key, or nullptr.
const KeyFact* FindKey(const KeyString& key);

// Alt together with a character: Alt-1 … Alt-9, Alt-0 give F1 … F10; Alt and a letter gives the
// PC's extended key of that combination (Alt-T zero 20, Alt-R zero 19, …). Others give nothing.
std::optional<KeyString> KeyForAltChar(char32_t c);

// A terminal whose Alt sets the eighth bit sends Alt and a character c (U+0020 … U+007E) as the
// character c + 0x80 (xterm's default: Alt-1 is ±, Alt-0 °, Alt-T ô). For a typed code page 437
// character: nullopt when its character is not of that range (U+00A0 … U+00FE); else the key Alt
// gives with c, or an empty key when Alt with c is no key of the program.
std::optional<KeyString> AltKeyOfEightBitChar(unsigned char cp437);

}  // namespace zelvora
