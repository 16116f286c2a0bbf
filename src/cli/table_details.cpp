/*
 * Extends the table's columns and cells by the detail items, a label and a value for each, placed
 * after the results.
 */
#include "cli/internal/table_details.h"

#include "cli/internal/display_text.h"
#include "cli/internal/table_columns.h"

namespace zelvora {

const std::vector<std::string>& DetailColumnNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    // Details count from 1, so element 0 is left out.
    for (int k = 1; k <= kDetailCount; ++k) {
      out.push_back("Bezeichnung " + std::to_string(k));
      out.push_back("Wert " + std::to_string(k));
    }
    return out;
  }();
  return names;
}

const std::vector<std::string>& ColumnNamesWithDetails() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out = TableColumnNames();
    out.insert(out.end(), DetailColumnNames().begin(), DetailColumnNames().end());
    return out;
  }();
  return names;
}

// Pushes the label before the value, as DetailColumnNames does; cells must already hold the row
// from TableCells, or the indexes no longer fit ColumnNamesWithDetails.
void AppendDetailCells(std::vector<std::string>& cells, const Calculation& calc,
                       char decimalPoint) {
  for (int k = 1; k <= kDetailCount; ++k) {
    cells.push_back(TrimmedDisplayText(calc.DetailItems[k].label));
    cells.push_back(ShortestNumber(calc.DetailItems[k].value, decimalPoint));
  }
}

}  // namespace zelvora
