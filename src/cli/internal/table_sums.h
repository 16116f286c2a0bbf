// The last row of "table --sum": the sums of the columns that add up over a catalogue (money
// amounts and copies), empty cells for rates, percentages, prices and costs per copy, the
// multiplier and the thresholds. Each sum is the exact decimal sum of the values as the table
// prints them: their shortest texts, or in the aligned table their pictures.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "cli/internal/decimal_sum.h"
#include "model/calculation.h"

namespace zelvora {

// Whether input or result i adds up over many titles.
bool InputAddsUp(int i);
bool ResultAddsUp(int i);

struct ColumnSums {
  // Whether the values are summed as their pictures ("######.##", "#,###,###,###.###") show
  // them rather than as their shortest texts.
  bool pictures = false;
  std::array<DecimalSum, kInputCount> inputs{};
  std::array<DecimalSum, kResultCount> results{};
  void Add(const Calculation& calc);
  // The sum of input or result i as the column prints it: the shortest text with decimalPoint,
  // or for pictures with two (inputs) or three decimals (results, in groups of three digits).
  std::string InputText(int i, char decimalPoint) const;
  std::string ResultText(int i, char decimalPoint) const;
  // The cells of the sum row in the table's column order: "Summe", an empty title, then the
  // inputs and results (empty where they do not add up), then detailColumns empty cells.
  std::vector<std::string> Cells(char decimalPoint, int detailColumns) const;
};

}  // namespace zelvora
