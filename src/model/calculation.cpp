/*
 * Supplies the fixed label tables, builds a blank Calculation from them and holds two rules for
 * values. Each table is converted to code page 437 on its first use and then kept for the run, so
 * the label functions can hand out references that stay valid. NewCalculation copies the labels
 * into the items. SumDetailItems later writes group sums over the inputs, and ClampEntryValue
 * works on a single number without touching a Calculation.
 */
#include "model/calculation.h"

#include <cmath>
#include <vector>

#include "base/cp437.h"

namespace zelvora {
namespace {

// An umlaut takes two bytes in UTF-8 but one in code page 437, so the labels reach their fixed
// width only after this conversion.
std::vector<std::string> Cp437All(std::initializer_list<const char*> utf8) {
  std::vector<std::string> out;
  for (const char* s : utf8) out.push_back(Cp437(s));
  return out;
}

// The order must match the numbers in Input, because a label is found by its position alone.
const std::vector<std::string>& InputLabels() {
  static const auto labels = Cp437All({
      "Ladenpreis............. ", "Verkaufsauflage........ ", "Freiexemplare.......... ",
      "Rabattsatz............. ", "Vertriebsstückkosten... ", "Fester Werbeetat....... ",
      "Fixe Herstellkosten.... ", "Var.Herstellstückkosten ", "Honorarsatz/Lp......... ",
      "Honorarsatz/Nlp........ ", "Honorarsatz/Np......... ", "Honorarstückkosten..... ",
      "Honorarpauschale....... ", "Honorarsatz/Lp  (anr.). ", "Honorarsatz/Nlp (anr.). ",
      "Honorarsatz/Np  (anr.). ", "Honorarstückko. (anr.). ", "Honorargarantie (anr.). ",
      "Sonstige Kosten........ ", "Sonstige Erlöse........ ", "Mehrwertsteuersatz..... ",
      "Vertriebskostensatz/Np. ", "Werbekostensatz/Np..... ", "Gemeinkostensatz/Np.... ",
      "Gewinnsatz/Np.......... ", "Deckungsbeitrag........ ",
  });
  return labels;
}

// In the order of the numbers in Result; moving an entry would put a label beside another item's
// value.
const std::vector<std::string>& ResultLabels() {
  static const auto labels = Cp437All({
      "  Umsatz.............", "- Vertriebskosten....", "- Werbekosten........",
      "- Herstellungskosten.", "- Honorarkosten......", "- Sonstige Kosten....",
      "+ Sonstige Erlöse....", "= Deckungsbeitrag....", "  * Deckungsspanne.%.",
      "- Gemeinkosten.......", "= Gewinn.............", "  * Gewinnspanne...%.",
      "  Investitionskosten.", "  Absatzhon.  (anr.).", "  Druckauflage.......",
      "  Multiplikator......", "* DS-Ladenpreis......", "  DS-Verkaufsauflage.",
      "* Mindest-Lp  I......", "  Mindest-Lp II......", "* Deckungsauflage  I.",
      "  Deckungsauflage II.", "* Verkaufsauflage  I.", "  Verkaufsauflage II.",
      "* DB-Ladenpreis......", "  DB-Verkaufsauflage.",
  });
  return labels;
}

// Fills up with blanks, and cuts a text that is longer than the width.
std::string PadTo(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

const std::vector<std::string>& DetailLabels() {
  static const auto labels = [] {
    // One entry more than there are items: entry 0 stays an empty string.
    std::vector<std::string> out(kDetailCount + 1);
    const char* stems[] = {"HK-fix ", "Hk-var. ", "So. Kosten ", "Sonst. Erlöse "};
    for (int i = 1; i <= kDetailCount; ++i) {
      // Five items share a stem: for i = 7, 6 / 5 picks stem 1 and 6 % 5 + 1 gives 2, so the label
      // is "Hk-var. 2" plus blanks.
      const std::string stem = Cp437(stems[(i - 1) / 5]);
      out[i] = PadTo(stem + std::to_string((i - 1) % 5 + 1), kDetailLabelWidth);
    }
    return out;
  }();
  return labels;
}

}  // namespace

// An index outside the table makes at() throw std::out_of_range.
const std::string& InputLabel(int index) {
  return InputLabels().at(index);
}
const std::string& ResultLabel(int index) {
  return ResultLabels().at(index);
}
const std::string& DefaultDetailLabel(int index) {
  // A number outside 1 to 20 gets the empty entry 0 instead of an exception.
  if (index < 1 || index > kDetailCount) index = 0;
  return DetailLabels().at(index);
}

const std::string& DetailSeparator() {
  static const std::string separator(33, static_cast<char>(196));
  return separator;
}

Calculation NewCalculation() {
  Calculation calc;
  for (int i = 0; i < kInputCount; ++i) calc.InputItems[i].label = InputLabel(i);
  for (int i = 1; i <= kDetailCount; ++i) {
    calc.DetailItems[i].defaultLabel = DefaultDetailLabel(i);
    calc.DetailItems[i].label = DefaultDetailLabel(i);
  }
  for (int i = 0; i < kResultCount; ++i) calc.ResultItems[i].label = ResultLabel(i);
  return calc;
}

void SumDetailItems(Calculation& calc) {
  constexpr int kTargets[4] = {6, 7, 18, 19};
  for (int group = 0; group < 4; ++group) {
    double sum = 0;
    for (int i = group * 5 + 1; i <= group * 5 + 5; ++i) sum += calc.DetailItems[i].value;
    // With amounts 100 and 50 in group 6-10, input 7 becomes 150; if both go back to 0, input 7
    // keeps the 150.
    if (sum > 0) calc.InputItems[kTargets[group]].value = sum;
  }
}

double ClampEntryValue(double v) {
  // Written as a negation so that NaN, which fails every comparison, also gives 0.
  if (!(v > 0)) return 0;
  if (std::floor(v) >= 1000000.0) return 0;
  return v;
}

}  // namespace zelvora
