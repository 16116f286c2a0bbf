/*
 * Holds the one table of keys with their terminal byte sequences and answers lookups by bytes, by
 * key and by a character typed with Alt. The byte lookup uses an index built from the table on
 * first use, and both Alt functions end in that lookup before trying the letter scan codes.
 */
#include "console/key_table.h"

#include <array>
#include <map>
#include <string>

#include "base/cp437.h"

namespace zelvora {
namespace {

// PC scan codes of Alt with the letters A to Z.
constexpr std::array<unsigned char, 26> kAltLetterScan = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A … M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N … Z
};

}  // namespace

// Built once on the first call and never changed, so pointers to its rows stay valid. In the F-key
// rows the digit after Esc is a literal of its own, because a hex escape would otherwise swallow
// it.
const std::vector<KeyFact>& KeyTable() {
  static const std::vector<KeyFact> table = {
      {kEnter, "Enter", {"\r", "\n", "\x1bOM"}},
      {kTab, "Tab", {"\t"}},
      {kBackspace, "Backspace", {"\x08", "\x7f"}},
      {kEsc, "Esc", {"\x1b"}},
      {kShiftTab, "Shift-Tab", {"\x1b[Z"}},
      {kAltR, "Alt-R", {"\x1br", "\x1bR"}},
      {kAltT, "Alt-T", {"\x1bt", "\x1bT"}},
      {kHome, "Home", {"\x1b[H", "\x1bOH", "\x1b[1~", "\x1b[7~", "\x1bOw"}},
      {kUp, "Up", {"\x1b[A", "\x1bOA"}},
      {kPgUp, "PgUp", {"\x1b[5~", "\x1bOy"}},
      {kLeft, "Left", {"\x1b[D", "\x1bOD"}},
      {kRight, "Right", {"\x1b[C", "\x1bOC"}},
      {kEnd, "End", {"\x1b[F", "\x1bOF", "\x1b[4~", "\x1b[8~", "\x1bOq"}},
      {kDown, "Down", {"\x1b[B", "\x1bOB"}},
      {kPgDn, "PgDn", {"\x1b[6~", "\x1bOs"}},
      {kIns, "Ins", {"\x1b[2~"}},
      {kDel, "Del", {"\x1b[3~"}},
      {kF1,
       "F1",
       {"\x1bOP", "\x1b[P", "\x1b[11~", "\x1b[[A",
        "\x1b"
        "1"}},
      {kF2,
       "F2",
       {"\x1bOQ", "\x1b[Q", "\x1b[12~", "\x1b[[B",
        "\x1b"
        "2"}},
      {kF3,
       "F3",
       {"\x1bOR", "\x1b[R", "\x1b[13~", "\x1b[[C",
        "\x1b"
        "3"}},
      {kF4,
       "F4",
       {"\x1bOS", "\x1b[S", "\x1b[14~", "\x1b[[D",
        "\x1b"
        "4"}},
      {kF5,
       "F5",
       {"\x1b[15~", "\x1b[[E",
        "\x1b"
        "5"}},
      {kF6,
       "F6",
       {"\x1b[17~",
        "\x1b"
        "6"}},
      {kF7,
       "F7",
       {"\x1b[18~",
        "\x1b"
        "7"}},
      {kF8,
       "F8",
       {"\x1b[19~",
        "\x1b"
        "8"}},
      {kF9,
       "F9",
       {"\x1b[20~",
        "\x1b"
        "9"}},
      {kF10,
       "F10",
       {"\x1b[21~",
        "\x1b"
        "0"}},
  };
  return table;
}

const KeyFact* FindKeyByBytes(std::string_view bytes) {
  static const std::map<std::string, const KeyFact*, std::less<>> byBytes = [] {
    std::map<std::string, const KeyFact*, std::less<>> m;
    for (const KeyFact& fact : KeyTable()) {
      // emplace keeps the first entry, so a sequence listed under two keys would belong to the
      // earlier row.
      for (std::string_view b : fact.bytes) m.emplace(std::string(b), &fact);
    }
    return m;
  }();
  const auto it = byBytes.find(bytes);
  return it == byBytes.end() ? nullptr : it->second;
}

const KeyFact* FindKey(const KeyString& key) {
  for (const KeyFact& fact : KeyTable()) {
    if (fact.key == key) return &fact;
  }
  return nullptr;
}

std::optional<KeyString> KeyForAltChar(char32_t c) {
  std::string bytes = "\x1b";
  AppendUtf8(bytes, c);
  // The table goes first: Alt-1 becomes Esc 1 and gives F1. Letters without a row use their scan
  // code, so Alt-a gives Extended(30).
  if (const KeyFact* fact = FindKeyByBytes(bytes)) return fact->key;
  if (c >= 'a' && c <= 'z') return KeyString::Extended(kAltLetterScan[c - 'a']);
  if (c >= 'A' && c <= 'Z') return KeyString::Extended(kAltLetterScan[c - 'A']);
  return std::nullopt;
}

std::optional<KeyString> AltKeyOfEightBitChar(unsigned char cp437) {
  const char32_t u = Cp437ToUnicode(cp437);
  if (u < 0xA0 || u > 0xFE) return std::nullopt;
  // ± is U+00B1, less 0x80 is "1", which gives F1. An empty key says the character was in range
  // but has no Alt key, unlike the nullopt above.
  return KeyForAltChar(u - 0x80).value_or(KeyString());
}

}  // namespace zelvora
