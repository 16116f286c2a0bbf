/*
 * Ranks two code page 437 texts as 1 (first before second), 2 (after) or 0 (equal), in German or
 * Sanskrit order. A comparison first tries to settle the matter on the two leading bytes; when
 * that gives 0, each text's first 100 bytes become a key and the keys are compared value by value.
 * The Sanskrit key builder hands over to the German one behind "=", so both append to the same key
 * under one length limit.
 */
#include "base/collation.h"

#include <algorithm>

namespace zelvora {
namespace {

constexpr unsigned char kKeyEnd = '|';
constexpr unsigned char kSkipMark = '\\';
constexpr unsigned char kSharpS = 225;
constexpr std::uint8_t kValueS = 'S';
constexpr std::uint8_t kSanskritA = 96;
constexpr std::uint8_t kSanskritEquals = 4;
constexpr std::uint8_t kSanskritAi = 106;
constexpr std::uint8_t kSanskritAu = 108;

// The cast keeps bytes from 128 up from turning into negative table indexes where char is signed.
unsigned char ByteAt(std::string_view t, std::size_t i) {
  return static_cast<unsigned char>(t[i]);
}

// The position behind the stretch that a "\" at pos starts: behind the next "\", or the end.
std::size_t SkipStretch(std::string_view window, std::size_t pos) {
  const std::size_t close = window.find(static_cast<char>(kSkipMark), pos + 1);
  return close == std::string_view::npos ? window.size() : close + 1;
}

// The limit matters for "ß", which adds two values: with 99 already in the key, only the first S
// goes in.
void AddValue(CollationKey& key, std::uint8_t v) {
  if (key.size() < kCollateLength) key.push_back(v);
}

// Appends the German values of window from pos on, until "|" or a full key.
void AppendGermanValues(std::string_view window, std::size_t pos, CollationKey& key) {
  while (pos < window.size() && key.size() < kCollateLength) {
    const unsigned char c = ByteAt(window, pos);
    if (c == kKeyEnd) return;
    if (c == kSkipMark) {
      pos = SkipStretch(window, pos);
      continue;
    }
    if (c == kSharpS) {
      AddValue(key, kValueS);
      AddValue(key, kValueS);
    } else if (GermanOrderTable[c] != 0) {
      AddValue(key, GermanOrderTable[c]);
    }
    ++pos;
  }
}

// Consonants that form an aspirate with a following "h".
bool TakesAspirate(unsigned char c) {
  switch (c) {
    case 'k':
    case 'g':
    case 'c':
    case 'j':
    case 235:
    case 236:
    case 't':
    case 'd':
    case 'p':
    case 'b': return true;
    default: return false;
  }
}

// Two strict comparisons are needed to tell "after" from "equal"; a key that is a beginning of the
// other counts as less, so {5} against {5, 7} gives 1.
int CompareKeys(const CollationKey& a, const CollationKey& b) {
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end())) return 1;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end())) return 2;
  return 0;
}

// The quick decision on the first bytes: 1 or 2 when it decides, 0 when the keys must decide.
// A first value in neverDecides (besides 0) leaves the decision to the keys.
int QuickDecision(std::string_view a, std::string_view b, const OrderTable& table,
                  int neverDecides) {
  if (a.empty() || b.empty()) return 0;
  const int va = table[ByteAt(a, 0)];
  const int vb = table[ByteAt(b, 0)];
  // A leading byte of value 0 adds nothing to its key, so a later byte may decide.
  if (va == 0 || vb == 0 || va == neverDecides || vb == neverDecides || va == vb) return 0;
  return va < vb ? 1 : 2;
}

}  // namespace

CollationKey GermanCollationKey(std::string_view text) {
  CollationKey key;
  key.reserve(kCollateLength);
  AppendGermanValues(text.substr(0, kCollateLength), 0, key);
  return key;
}

CollationKey SanskritCollationKey(std::string_view text) {
  const std::string_view window = text.substr(0, kCollateLength);
  CollationKey key;
  key.reserve(kCollateLength);
  std::size_t pos = 0;
  while (pos < window.size()) {
    const unsigned char c = ByteAt(window, pos);
    if (c == kKeyEnd) break;
    if (c == kSkipMark) {
      pos = SkipStretch(window, pos);
      continue;
    }
    // Looks at the raw neighbour inside the window only: a "k" at byte 100 does not join an "h" at
    // byte 101, nor does a pair join across a skipped stretch.
    const unsigned char next = pos + 1 < window.size() ? ByteAt(window, pos + 1) : 0;
    if (c == 'a' && (next == 'i' || next == 'u')) {
      key.push_back(next == 'i' ? kSanskritAi : kSanskritAu);
      pos += 2;
      continue;
    }
    if (TakesAspirate(c) && next == 'h') {
      key.push_back(static_cast<std::uint8_t>(SanskritOrderTable[c] + 1));
      pos += 2;
      continue;
    }
    const std::uint8_t v = SanskritOrderTable[c];
    // Steps past the byte before "=" is tested, so the German part starts right behind it.
    ++pos;
    if (v == 0) continue;
    key.push_back(v);
    // "=" ends the headword: the gloss behind it sorts in German order.
    if (v == kSanskritEquals) {
      AppendGermanValues(window, pos, key);
      break;
    }
  }
  return key;
}

int ASMCOLLATE(std::string_view a, std::string_view b) {
  if (const int quick = QuickDecision(a, b, GermanOrderTable, 0)) return quick;
  return CompareKeys(GermanCollationKey(a), GermanCollationKey(b));
}

int CollateWithGermanKeys(std::string_view a, std::string_view b,
                          std::span<const std::uint8_t> keyA, std::span<const std::uint8_t> keyB) {
  // Same steps as ASMCOLLATE, so the results agree only if keyA and keyB were built from these
  // very texts.
  if (const int quick = QuickDecision(a, b, GermanOrderTable, 0)) return quick;
  if (std::lexicographical_compare(keyA.begin(), keyA.end(), keyB.begin(), keyB.end())) return 1;
  if (std::lexicographical_compare(keyB.begin(), keyB.end(), keyA.begin(), keyA.end())) return 2;
  return 0;
}

int ASMCOLLATE2(std::string_view a, std::string_view b) {
  // A leading "a" must not decide here: it may open "ai", which sorts as 106 instead of 96 and so
  // comes after a letter valued 100, not before it.
  if (const int quick = QuickDecision(a, b, SanskritOrderTable, kSanskritA)) return quick;
  return CompareKeys(SanskritCollationKey(a), SanskritCollationKey(b));
}

}  // namespace zelvora
