// The last row of "table --sum": the sums of the columns that add up over a catalogue (money
// amounts and copies), empty cells for rates, percentages, prices and costs per copy, the
// multiplier and the thresholds.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/calculation.h"

namespace zelvora {

// Whether input or result i adds up over many titles.
bool InputAddsUp(int i);
bool ResultAddsUp(int i);

struct ColumnSums {
  std::array<double, kInputCount> inputs{};
  std::array<double, kResultCount> results{};
  void Add(const Calculation& calc);
  // The cells of the sum row in the table's column order: "Summe", an empty title, then the
  // inputs and results (empty where they do not add up), then detailColumns empty cells.
  std::vector<std::string> Cells(char decimalPoint, int detailColumns) const;
};

}  // namespace zelvora
