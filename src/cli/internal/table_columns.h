// The columns of the calculation table: the file, the title, the 26 inputs and the 26 results in
// the form's order, named after their labels; and the shortest number texts of their values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/calculation.h"

namespace zelvora {

constexpr int kTableColumnCount = 2 + kInputCount + kResultCount;

// A label as a column name (code page 437): without leading blanks and a sign mark ("- ", "+ ",
// "= ", "* "), without the dots and blanks at its end.
std::string ColumnNameOfLabel(std::string_view label);

// The names of all columns as UTF-8: "Datei", "Titel", the inputs, then the results; a result
// whose name an input has too gets " (Ergebnis)".
const std::vector<std::string>& TableColumnNames();

// The shortest fixed-point text that reads back to the same double, with the given decimal
// separator ("12.5", "0.001", "-3", "1000000"); -0 is written "0". A value whose fixed form would
// be longer than 24 characters is written in the shortest exponent form ("1.5e-20").
std::string ShortestNumber(double v, char decimalPoint = '.');
// The same appended to out.
void AppendShortestNumber(std::string& out, double v, char decimalPoint = '.');

// One calculation of the table: where it came from and its values as the form holds them.
struct TableRow {
  std::string file;  // UTF-8, for display
  Calculation calc;
};

// The 54 cells of a row as UTF-8: file, title without trailing blanks, then the numbers.
std::vector<std::string> TableCells(const std::string& file, const Calculation& calc,
                                    char decimalPoint);

}  // namespace zelvora
