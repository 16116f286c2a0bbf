// The detail items as table columns, for a table that holds everything a calculation file
// holds: for each of the 20 items a label column ("Bezeichnung 1") and a value column
// ("Wert 1"), after the results.
#pragma once

#include <string>
#include <vector>

#include "model/calculation.h"

namespace zelvora {

constexpr int kDetailColumnCount = 2 * kDetailCount;

// "Bezeichnung 1", "Wert 1", ... "Bezeichnung 20", "Wert 20".
const std::vector<std::string>& DetailColumnNames();

// The table's columns with the detail columns after them.
const std::vector<std::string>& ColumnNamesWithDetails();

// Appends the 40 cells of calc's detail items: each label without trailing blanks (UTF-8) and
// its value as the shortest number text.
void AppendDetailCells(std::vector<std::string>& cells, const Calculation& calc, char decimalPoint);

}  // namespace zelvora
