/*
 * Holds the key-to-bytes table as static data and answers the reverse question, which row a byte
 * sequence belongs to, through an index built from that table on the first lookup. The index
 * points into the table, so both live until the program ends and the rows must stay where they
 * are.
 */
#include "terminal/internal/key_table.h"

#include <map>
#include <string>

namespace zelvora {

const std::vector<KeyFact>& KeyTable() {
  // Esc and a digit are written as two literals because a \x escape takes in every hex digit that
  // follows: "\x1b1" would be one oversized character.
  static const std::vector<KeyFact> table = {
      {kEnter, {"\r", "\n", "\x1bOM"}},
      {kTab, {"\t"}},
      {kBackspace, {"\x08", "\x7f"}},
      {kEsc, {"\x1b"}},
      {kShiftTab, {"\x1b[Z"}},
      {kAltR, {"\x1br", "\x1bR"}},
      // Ctrl-K (the habit of nano and readline) for terminals that keep Alt-T for a menu.
      {kAltT, {"\x1bt", "\x1bT", "\x0b"}},
      {kHome, {"\x1b[H", "\x1bOH", "\x1b[1~", "\x1b[7~", "\x1bOw"}},
      {kUp, {"\x1b[A", "\x1bOA"}},
      {kPgUp, {"\x1b[5~", "\x1bOy"}},
      {kLeft, {"\x1b[D", "\x1bOD"}},
      {kRight, {"\x1b[C", "\x1bOC"}},
      {kEnd, {"\x1b[F", "\x1bOF", "\x1b[4~", "\x1b[8~", "\x1bOq"}},
      {kDown, {"\x1b[B", "\x1bOB"}},
      {kPgDn, {"\x1b[6~", "\x1bOs"}},
      {kIns, {"\x1b[2~"}},
      {kDel, {"\x1b[3~"}},
      {kF1,
       {"\x1bOP", "\x1b[P", "\x1b[11~", "\x1b[[A",
        "\x1b"
        "1"}},
      {kF2,
       {"\x1bOQ", "\x1b[Q", "\x1b[12~", "\x1b[[B",
        "\x1b"
        "2"}},
      {kF3,
       {"\x1bOR", "\x1b[R", "\x1b[13~", "\x1b[[C",
        "\x1b"
        "3"}},
      {kF4,
       {"\x1bOS", "\x1b[S", "\x1b[14~", "\x1b[[D",
        "\x1b"
        "4"}},
      {kF5,
       {"\x1b[15~", "\x1b[[E",
        "\x1b"
        "5"}},
      {kF6,
       {"\x1b[17~",
        "\x1b"
        "6"}},
      {kF7,
       {"\x1b[18~",
        "\x1b"
        "7"}},
      {kF8,
       {"\x1b[19~",
        "\x1b"
        "8"}},
      {kF9,
       {"\x1b[20~",
        "\x1b"
        "9"}},
      {kF10,
       {"\x1b[21~",
        "\x1b"
        "0"}},
  };
  return table;
}

const KeyFact* FindKeyByBytes(std::string_view bytes) {
  // The transparent std::less<> lets find take a string_view without building a string.
  static const std::map<std::string, const KeyFact*, std::less<>> byBytes = [] {
    std::map<std::string, const KeyFact*, std::less<>> m;
    for (const KeyFact& fact : KeyTable()) {
      // emplace keeps the first entry, so a sequence listed under two keys would go to the earlier
      // row.
      for (std::string_view b : fact.bytes) m.emplace(std::string(b), &fact);
    }
    return m;
  }();
  // Only whole sequences match: "\x1b[5~" gives kPgUp, "\x1b[5" nullptr, and a lone "\x1b" kEsc
  // although longer sequences begin with it.
  const auto it = byBytes.find(bytes);
  return it == byBytes.end() ? nullptr : it->second;
}

}  // namespace zelvora
