// The key table: every key the program knows from a terminal, once: its key string, its readable
// name and the byte sequences terminals send for it (xterm in normal and application mode,
// VT220, rxvt, the Linux console, Esc + digit for F1 … F10). The terminal's key decoder, the
// sequences it registers with the screen library and KeyString::Name() are all built from it.
#pragma once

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

}  // namespace zelvora
