// The unit of each input and result for axis titles and legends: "€" for amounts, "Expl." for
// copies, "%" for rates and margins, none for the multiplier.
#pragma once

#include <string>

namespace zelvora {

const std::string& InputUnit(int input);    // 0..25
const std::string& ResultUnit(int result);  // 0..25

// A result's name in a picture: its column name without the dots and "%" at its end and without
// " (Ergebnis)" ("Gewinnspanne", "Deckungsbeitrag").
std::string ResultPictureName(int result);

// "Ladenpreis (€)", "Multiplikator": a column name with its unit in brackets.
std::string InputTitle(int input);
std::string ResultTitle(int result);

}  // namespace zelvora
