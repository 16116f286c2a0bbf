/*
 * Gives the 26 inputs and 26 results of a calculation their units and titles. Two tables of
 * pointers to shared unit strings are indexed like the column names, so both must keep the same
 * order. A title is the column name, shortened first for a result, with the unit in brackets after
 * it. Callers must pass 0 to 25, as the unit lookups do not check the index.
 */
#include "cli/internal/item_units.h"

#include "cli/internal/item_names.h"
#include "model/item_names.h"

namespace zelvora {
namespace {

const std::string kEuro = "€";
const std::string kCopies = "Expl.";
const std::string kPercent = "%";
const std::string kNone;

// In the form's order.
const std::string* const kInputUnits[] = {
    &kEuro,    &kCopies,  &kCopies,  &kPercent, &kEuro,    &kEuro,    &kEuro,    &kEuro, &kPercent,
    &kPercent, &kPercent, &kEuro,    &kEuro,    &kPercent, &kPercent, &kPercent, &kEuro, &kEuro,
    &kEuro,    &kEuro,    &kPercent, &kPercent, &kPercent, &kPercent, &kPercent, &kEuro,
};
const std::string* const kResultUnits[] = {
    &kEuro, &kEuro, &kEuro,    &kEuro,   &kEuro,   &kEuro,   &kEuro, &kEuro,   &kPercent,
    &kEuro, &kEuro, &kPercent, &kEuro,   &kEuro,   &kCopies, &kNone, &kEuro,   &kCopies,
    &kEuro, &kEuro, &kCopies,  &kCopies, &kCopies, &kCopies, &kEuro, &kCopies,
};
static_assert(std::size(kInputUnits) == 26 && std::size(kResultUnits) == 26);

std::string Titled(const std::string& name, const std::string& unit) {
  return unit.empty() ? name : name + " (" + unit + ")";
}

}  // namespace

std::string ResultPictureName(int result) {
  std::string name = ResultColumnNames()[static_cast<std::size_t>(result)];
  const std::string mark = " (Ergebnis)";
  // The mark goes before the trimming, which would stop at its closing bracket: "Gewinn %
  // (Ergebnis)" becomes "Gewinn %", then "Gewinn".
  if (name.ends_with(mark)) name.erase(name.size() - mark.size());
  name.erase(name.find_last_not_of(".% ") + 1);
  return name;
}

const std::string& InputUnit(int input) {
  return *kInputUnits[input];
}
const std::string& ResultUnit(int result) {
  return *kResultUnits[result];
}
std::string InputTitle(int input) {
  return Titled(InputColumnNames()[static_cast<std::size_t>(input)], InputUnit(input));
}
std::string ResultTitle(int result) {
  return Titled(ResultPictureName(result), ResultUnit(result));
}

}  // namespace zelvora
