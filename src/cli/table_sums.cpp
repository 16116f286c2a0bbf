#include "cli/internal/table_sums.h"

#include "cli/internal/table_columns.h"

namespace zelvora {

bool InputAddsUp(int i) {
  // Copies and the fixed amounts: print run, free copies, advertising budget, fixed production
  // costs, royalty lump sum and guarantee, other costs and revenues, the target margin.
  constexpr int kAdding[] = {1, 2, 5, 6, 12, 17, 18, 19, 25};
  for (const int a : kAdding) {
    if (a == i) return true;
  }
  return false;
}

bool ResultAddsUp(int i) {
  // Revenue to contribution margin, overhead, profit, investment, royalties, print run.
  return (i >= 0 && i <= 7) || i == 9 || i == 10 || i == 12 || i == 13 || i == 14;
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
  cells.resize(cells.size() + static_cast<std::size_t>(detailColumns));
  return cells;
}

}  // namespace zelvora
