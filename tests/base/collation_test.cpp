#include "base/collation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"

namespace zelvora {
namespace {

struct Pair {
  std::string a, b;
  int expected;
};

std::string Repeat(char c, std::size_t n) {
  return std::string(n, c);
}

// Checks every pair both ways round: swapping the texts swaps 1 and 2.
void ExpectCollation(int (*collate)(std::string_view, std::string_view),
                     const std::vector<Pair>& pairs) {
  for (const Pair& p : pairs) {
    EXPECT_EQ(collate(p.a, p.b), p.expected) << ToUtf8(p.a) << " vs " << ToUtf8(p.b);
    const int swapped = p.expected == 0 ? 0 : 3 - p.expected;
    EXPECT_EQ(collate(p.b, p.a), swapped) << ToUtf8(p.b) << " vs " << ToUtf8(p.a);
  }
}

std::vector<Pair> GermanPairs() {
  return {
      // Letters without regard to case and marks; ß as SS.
      {Cp437("Straße"), "STRASSE", 0},
      {"abc", "ABC", 0},
      {Cp437("ä"), "a", 0},
      {Cp437("Äpfel"), "apfel", 0},
      {Cp437("Çéñ"), "cen", 0},
      {Cp437("Müller"), "Mueller", 2},
      {Cp437("Müller"), "Muller", 0},
      {Cp437("ßa"), "SSA", 0},
      {Cp437("Maß"), "Mast", 1},
      // Bytes without a value are ignored.
      {"a-b", "ab", 0},
      {"a.b", "ab", 0},
      {"-", "", 0},
      // "|" ends the key, "\…\" is skipped (to the end when it is not closed).
      {"x|comment", "x", 0},
      {"AB\\note\\C", "ABC", 0},
      {"AB\\open", "AB", 0},
      {"A\\|\\B", "AB", 0},
      {"A|\\B", "A", 0},
      // The order of the signs, the blank, digits and letters.
      {"#", "=", 1},
      {"=", "!", 1},
      {"!", "$", 1},
      {"$", "@", 1},
      {"@", " ", 1},
      {" ", ",", 1},
      {",", "0", 1},
      {"9", "A", 1},
      {"a b", "ab", 1},
      {" Z", "0", 1},
      {"Z", "\xE2", 1},
      {"\xE2", "\xE3", 1},
      {"\xE8", "\xE3", 2},
      // A key that is a beginning of the other comes first; the empty text first of all.
      {"AB", "ABC", 1},
      {"", "A", 1},
      {"", "", 0},
      // The quick decision on the first bytes, and the keys where it does not decide.
      {"B", "Azzz", 2},
      {"aB", "AC", 1},
      // Texts count on their first 100 bytes.
      {Repeat('x', 100) + "a", Repeat('x', 100) + "b", 0},
      {Repeat('x', 99) + "a", Repeat('x', 99) + "b", 1},
      {Repeat('A', 99) + Cp437("ß"), Repeat('A', 99) + "S", 0},
      {Repeat('A', 98) + Cp437("ß"), Repeat('A', 98) + "ST", 1},
  };
}

TEST(ASMCOLLATE, GermanDictionaryOrder) {
  ExpectCollation(ASMCOLLATE, GermanPairs());
}

// With the keys made beforehand, for sorting a folder's names: the same order.
int CollateByKeys(std::string_view a, std::string_view b) {
  return CollateWithGermanKeys(a, b, GermanCollationKey(a), GermanCollationKey(b));
}

TEST(ASMCOLLATE, TheSameWithKeysMadeBeforehand) {
  ExpectCollation(CollateByKeys, GermanPairs());
}

TEST(ASMCOLLATE2, SanskritAlphabetOrder) {
  ExpectCollation(ASMCOLLATE2, {
                                   {"kh", "ku", 2},
                                   {"kh", "g", 1},
                                   {"ai", "e", 2},
                                   {"ai", "o", 1},
                                   {"au", "o", 2},
                                   {"au", "\xEF", 1},
                                   {"th", "d", 1},
                                   {"tu", "th", 1},
                                   {"\xEBh", "\xEC", 1},
                                   {"\xEB"
                                    "a",
                                    "\xEBh", 1},
                                   {"\xECh", "\xEA", 1},
                                   // Capitals before every lower-case letter.
                                   {"Z", "a", 1},
                                   {"A", "a", 1},
                                   {"Kh", "K", 2},
                                   // f, q, w, x, z and ß are ignored; the blank counts.
                                   {"fa", "a", 0},
                                   {Cp437("aßb"), "ab", 0},
                                   {"a b", "ab", 1},
                                   // "h" must follow at once; "|" and "\…\" as in German order.
                                   {"k\\h\\a", "ka", 0},
                                   {"ka|x", "ka", 0},
                                   // Headword in Sanskrit order, then the gloss in German order.
                                   {"dharma=Pflicht", "dharma=Aufgabe", 2},
                                   {"dharma=Pflicht", "dharma=pflicht", 0},
                                   {Cp437("dharma=Straße"), "dharma=STRASSE", 0},
                                   {"dharma=Pflicht", "dhanu=Bogen", 2},
                                   {"dharma", "dharma=Pflicht", 1},
                                   {"Dharma=x", "dharma=x", 1},
                                   // The first 100 bytes count.
                                   {Repeat('k', 100) + "a", Repeat('k', 100) + "i", 0},
                               });
}

TEST(SanskritOrderTable, LettersAndPairsFollowTheAlphabet) {
  // Each entry keys as one value, 96, 97, 98, … in this order.
  const std::vector<std::string> alphabet = {
      "a",    "\xE2", "i",     "\xE3", "u",     "\xE4", "\xE5", "\xE6", "\xE7", "e",    "ai", "o",
      "au",   "\xEF", "\xF0",  "k",    "kh",    "g",    "gh",   "\xE8", "c",    "ch",   "j",  "jh",
      "\xE9", "\xEB", "\xEBh", "\xEC", "\xECh", "\xEA", "t",    "th",   "d",    "dh",   "n",  "p",
      "ph",   "b",    "bh",    "m",    "y",     "r",    "l",    "v",    "\xED", "\xEE", "s",  "h"};
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    EXPECT_EQ(SanskritCollationKey(alphabet[i]), CollationKey{static_cast<std::uint8_t>(96 + i)})
        << i;
  }
  struct Entry {
    int byte, value;
  };
  const Entry others[] = {{' ', 32},  {'#', 1},   {',', 2}, {'=', 4}, {'0', '0'}, {'9', '9'},
                          {'A', 'A'}, {'Z', 'Z'}, {'f', 0}, {'q', 0}, {'w', 0},   {'x', 0},
                          {'z', 0},   {'!', 0},   {225, 0}, {241, 0}, {'-', 0},   {0, 0}};
  for (const Entry& e : others) EXPECT_EQ(SanskritOrderTable[e.byte], e.value) << e.byte;
  int counted = 0;
  for (int v : SanskritOrderTable) counted += v != 0;
  EXPECT_EQ(counted, 4 + 10 + 26 + 21 + 15);
}

TEST(GermanOrderTable, GivesEachByteItsValue) {
  struct Row {
    std::vector<int> bytes;
    int value;
  };
  const Row rows[] = {
      {{' '}, 11},
      {{'!'}, 3},
      {{'#'}, 1},
      {{'$'}, 4},
      {{','}, 12},
      {{'='}, 2},
      {{'@'}, 5},
      {{128, 135, 155}, 'C'},
      {{129, 150, 151, 154, 163}, 'U'},
      {{130, 136, 137, 138, 144}, 'E'},
      {{131, 132, 133, 134, 142, 143, 145, 146, 160, 166}, 'A'},
      {{139, 140, 141, 161}, 'I'},
      {{147, 148, 149, 153, 162, 167}, 'O'},
      {{152, 157}, 'Y'},
      {{156}, 'L'},
      {{158}, 'P'},
      {{159}, 'F'},
      {{164, 165}, 'N'},
      {{226}, 97},
      {{227}, 99},
      {{228}, 101},
      {{229}, 102},
      {{230}, 103},
      {{231}, 104},
      {{232}, 115},
      {{233}, 120},
      {{234}, 125},
      {{235}, 121},
      {{236}, 123},
      {{237}, 140},
      {{238}, 141},
      {{239}, 109},
      {{240}, 110},
      {{225, 0, '-', '.', '|', '\\', 224, 241, 255, 127, 168}, 0},
  };
  for (const Row& row : rows) {
    for (int b : row.bytes) EXPECT_EQ(GermanOrderTable[b], row.value) << b;
  }
  for (int c = '0'; c <= '9'; ++c) EXPECT_EQ(GermanOrderTable[c], c);
  for (int c = 'A'; c <= 'Z'; ++c) EXPECT_EQ(GermanOrderTable[c], c);
  for (int c = 'a'; c <= 'z'; ++c) EXPECT_EQ(GermanOrderTable[c], c - 32);
  int counted = 0;
  for (int v : GermanOrderTable) counted += v != 0;
  EXPECT_EQ(counted, 7 + 10 + 26 + 26 + 40 + 15);
}

TEST(CollationKey, HoldsAtMostOneHundredValues) {
  // ß at the 100th byte adds only the first S.
  const CollationKey german = GermanCollationKey(Repeat('A', 99) + Cp437("ß"));
  ASSERT_EQ(german.size(), 100u);
  EXPECT_EQ(german.back(), 'S');
  // In Sanskrit order the limit counts on after "=" (2 values, 97 letters, then one S of ß).
  const CollationKey sanskrit = SanskritCollationKey("k=" + Repeat('A', 97) + Cp437("ß"));
  ASSERT_EQ(sanskrit.size(), 100u);
  EXPECT_EQ(sanskrit[0], 111);
  EXPECT_EQ(sanskrit[1], 4);
  EXPECT_EQ(sanskrit.back(), 'S');
  // Before the switch a pair keys as one value, so 100 bytes of pairs give 50 values.
  std::string pairs;
  for (int i = 0; i < 50; ++i) pairs += "kh";
  EXPECT_EQ(SanskritCollationKey(pairs + "a").size(), 50u);
}

}  // namespace
}  // namespace zelvora
