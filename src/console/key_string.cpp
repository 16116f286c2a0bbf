#include "console/key_string.h"

#include "base/cp437.h"
#include "console/key_table.h"

namespace zelvora {

std::string KeyString::Name() const {
  if (bytes_.empty()) return "None";
  if (const KeyFact* fact = FindKey(*this)) return std::string(fact->name);
  if (IsExtended()) return "Scan " + std::to_string(Code());
  const unsigned char c = Code();
  if (c < 32 || c == 127) return "Char " + std::to_string(c);
  return ToUtf8(bytes_);
}

std::vector<KeyString> TypeText(std::string_view utf8) {
  std::vector<KeyString> keys;
  for (unsigned char c : Cp437(utf8)) keys.push_back(KeyString::Char(c));
  return keys;
}

}  // namespace zelvora
