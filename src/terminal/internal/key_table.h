// The key table: every key the program knows from a terminal, once, with the byte sequences
// terminals send for it (xterm in normal and application mode, VT220, rxvt, the Linux console,
// Esc + digit for F1 … F10). The terminal's key decoder and the sequences it registers with the
// screen library are both built from it.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "console/key_string.h"

namespace zelvora {

struct KeyFact {
  KeyString key;
  std::vector<std::string_view> bytes;
};

const std::vector<KeyFact>& KeyTable();

// The row whose bytes include exactly these bytes, or nullptr.
const KeyFact* FindKeyByBytes(std::string_view bytes);

}  // namespace zelvora
