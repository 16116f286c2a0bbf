// The two collation tables: German dictionary order and the Sanskrit alphabet.
#include <initializer_list>

#include "base/collation.h"

namespace zelvora {
namespace {

// Gives every byte of codes the value v.
constexpr void Assign(OrderTable& t, std::initializer_list<int> codes, int v) {
  for (int c : codes) t[c] = static_cast<std::uint8_t>(v);
}

// Codes 226 to 240 stand for the transliteration's letters with diacritical marks; both tables
// give them the places they have in the Sanskrit alphabet, after Z.
constexpr int kMarkedLetterValues[15] = {97,  99,  101, 102, 103, 104, 115, 120,
                                         125, 121, 123, 140, 141, 109, 110};

constexpr OrderTable BuildGermanOrderTable() {
  OrderTable t{};
  Assign(t, {' '}, 11);
  Assign(t, {'!'}, 3);
  Assign(t, {'#'}, 1);
  Assign(t, {'$'}, 4);
  Assign(t, {','}, 12);
  Assign(t, {'='}, 2);
  Assign(t, {'@'}, 5);
  for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<std::uint8_t>(c);
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<std::uint8_t>(c);
  for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<std::uint8_t>(c - 'a' + 'A');
  Assign(t, {128, 135, 155}, 'C');
  Assign(t, {129, 150, 151, 154, 163}, 'U');
  Assign(t, {130, 136, 137, 138, 144}, 'E');
  Assign(t, {131, 132, 133, 134, 142, 143, 145, 146, 160, 166}, 'A');
  Assign(t, {139, 140, 141, 161}, 'I');
  Assign(t, {147, 148, 149, 153, 162, 167}, 'O');
  Assign(t, {152, 157}, 'Y');
  Assign(t, {156}, 'L');
  Assign(t, {158}, 'P');
  Assign(t, {159}, 'F');
  Assign(t, {164, 165}, 'N');
  for (int i = 0; i < 15; ++i) t[226 + i] = static_cast<std::uint8_t>(kMarkedLetterValues[i]);
  return t;
}

constexpr OrderTable BuildSanskritOrderTable() {
  OrderTable t{};
  Assign(t, {' '}, 32);
  Assign(t, {'#'}, 1);
  Assign(t, {','}, 2);
  Assign(t, {'='}, 4);
  for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<std::uint8_t>(c);
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<std::uint8_t>(c);
  // The lower-case letters in the order of the Sanskrit alphabet; f, q, w, x and z stay 0.
  // The values left out (106, 108, 112, …) belong to the two-letter combinations.
  Assign(t, {'a'}, 96);
  Assign(t, {'i'}, 98);
  Assign(t, {'u'}, 100);
  Assign(t, {'e'}, 105);
  Assign(t, {'o'}, 107);
  Assign(t, {'k'}, 111);
  Assign(t, {'g'}, 113);
  Assign(t, {'c'}, 116);
  Assign(t, {'j'}, 118);
  Assign(t, {'t'}, 126);
  Assign(t, {'d'}, 128);
  Assign(t, {'n'}, 130);
  Assign(t, {'p'}, 131);
  Assign(t, {'b'}, 133);
  Assign(t, {'m'}, 135);
  Assign(t, {'y'}, 136);
  Assign(t, {'r'}, 137);
  Assign(t, {'l'}, 138);
  Assign(t, {'v'}, 139);
  Assign(t, {'s'}, 142);
  Assign(t, {'h'}, 143);
  for (int i = 0; i < 15; ++i) t[226 + i] = static_cast<std::uint8_t>(kMarkedLetterValues[i]);
  return t;
}

}  // namespace

constexpr OrderTable kGermanOrderTable = BuildGermanOrderTable();
constexpr OrderTable kSanskritOrderTable = BuildSanskritOrderTable();

const OrderTable GermanOrderTable = kGermanOrderTable;
const OrderTable SanskritOrderTable = kSanskritOrderTable;

}  // namespace zelvora
