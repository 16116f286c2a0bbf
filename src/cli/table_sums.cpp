/*
 * Adds up the calculations of a table and turns the totals into the text of its sum row. Add takes
 * in the value of each input and result, whatever it means; only Cells asks the two predicates
 * which columns get a total, and leaves the others empty so that every column keeps its place.
 */
#include "cli/internal/table_sums.h"

#include "cli/internal/table_columns.h"

namespace zelvora {

bool InputAddsUp(int i) {
  // Copies and the fixed amounts.
  constexpr int kAdding[] = {
      Input::kVerkaufsauflage,    Input::kFreiexemplare,    Input::kFesterWerbeetat,
      Input::kFixeHerstellkosten, Input::kHonorarpauschale, Input::kHonorargarantieAnr,
      Input::kSonstigeKosten,     Input::kSonstigeErloese,  Input::kDeckungsbeitrag};
  for (const int a : kAdding) {
    if (a == i) return true;
  }
  return false;
}

// The first test is a range over the enumerators, so their order matters: one inserted between
// kUmsatz and kDeckungsbeitrag is totalled too.
bool ResultAddsUp(int i) {
  // Revenue to contribution margin, overhead, profit, investment, royalties, print run.
  return (i >= Result::kUmsatz && i <= Result::kDeckungsbeitrag) || i == Result::kGemeinkosten ||
         i == Result::kGewinn || i == Result::kInvestitionskosten || i == Result::kAbsatzhonAnr ||
         i == Result::kDruckauflage;
}

void ColumnSums::Add(const Calculation& calc) {
  for (int i = 0; i < kInputCount; ++i)
    inputs[static_cast<std::size_t>(i)] += calc.InputItems[i].value;
  for (int i = 0; i < kResultCount; ++i) {
    results[static_cast<std::size_t>(i)] += calc.ResultItems[i].value;
  }
}

std::vector<std::string> ColumnSums::Cells(char decimalPoint, int detailColumns) const {
  std::vector<std::string> cells{"Summe", ""};
  for (int i = 0; i < kInputCount; ++i) {
    cells.push_back(
        InputAddsUp(i) ? ShortestNumber(inputs[static_cast<std::size_t>(i)], decimalPoint) : "");
  }
  for (int i = 0; i < kResultCount; ++i) {
    cells.push_back(
        ResultAddsUp(i) ? ShortestNumber(results[static_cast<std::size_t>(i)], decimalPoint) : "");
  }
  // Appends empty strings: the detail columns take up their places in the row but show no total.
  cells.resize(cells.size() + static_cast<std::size_t>(detailColumns));
  return cells;
}

}  // namespace zelvora
