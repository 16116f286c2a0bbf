// Collating comparison of texts: German dictionary order (ASMCOLLATE) and the Sanskrit alphabet in
// romanized transliteration (ASMCOLLATE2). Pure functions on code page 437 bytes; they never fail.
//
// Each text is compared on its first 100 bytes, from which a key of collation values is built:
//   - "|" ends the key, the rest of the text is ignored;
//   - "\" starts a skipped stretch up to and including the next "\" (or to the end);
//   - German order: "ß" counts as S S; every other byte adds its GermanOrderTable value unless
//     that is 0 (the byte is ignored); the key holds at most 100 values;
//   - Sanskrit order: SanskritOrderTable values; "ai" and "au" count as one letter (106, 108);
//     k, g, c, j, code 235, code 236, t, d, p, b followed by "h" count as the aspirate (value + 1);
//     after "=" the rest of the text is keyed in German order (headword, then German gloss).
// Keys compare value by value; a key that is a beginning of the other comes first.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zelvora {

// A collation value for every code page 437 byte; 0 means the byte is ignored.
using OrderTable = std::array<std::uint8_t, 256>;

extern const OrderTable GermanOrderTable;
extern const OrderTable SanskritOrderTable;

// Texts are compared on this many bytes, and a key holds at most this many values.
inline constexpr std::size_t kCollateLength = 100;

using CollationKey = std::vector<std::uint8_t>;

// The key of a text in German order, and in Sanskrit order.
CollationKey GermanCollationKey(std::string_view text);
CollationKey SanskritCollationKey(std::string_view text);

// The results of the comparisons.
inline constexpr int kCollatesEqual = 0;
inline constexpr int kCollatesBefore = 1;
inline constexpr int kCollatesAfter = 2;

// 0 when a and b collate equal, 1 when a comes before b, 2 when a comes after b.
int ASMCOLLATE(std::string_view a, std::string_view b);
// The same in Sanskrit order.
int ASMCOLLATE2(std::string_view a, std::string_view b);

// ASMCOLLATE of a and b given their GermanCollationKey, made once for sorting many texts.
int CollateWithGermanKeys(std::string_view a, std::string_view b,
                          std::span<const std::uint8_t> keyA, std::span<const std::uint8_t> keyB);

}  // namespace zelvora
