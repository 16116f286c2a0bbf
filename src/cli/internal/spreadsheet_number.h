// Numbers in the cells of a table as spreadsheets save them: thousands marks in groups of three,
// a currency sign or code or "%" before or after the number, exponents ("1,23E+03"). Which
// marks a cell may hold depends on the table's form: the German form writes a decimal comma and
// "." or a blank as thousands mark, the others a decimal point and "," as thousands mark. A cell
// that could be read two ways is refused with both readings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvora {

enum class DecimalMark { kComma, kPoint };

struct SpreadsheetNumber {
  double value = 0;
  bool empty = false;  // the cell holds nothing but blanks; value is 0
  // The number as plain decimal text ("-1234.5", "1.23E3"), for sums in decimal arithmetic.
  std::string plain;
  std::string failure;  // why the cell is no number (UTF-8, German), or ""
};

SpreadsheetNumber ReadSpreadsheetNumber(std::string_view cell, DecimalMark mark);

// The sum of numbers given as plain decimal texts (as SpreadsheetNumber::plain), computed in
// decimal (DecimalSum) and then rounded once to the nearest double: 0.1 + 0.2 is 0.3. Nothing
// for a number that is none or of 10^40 or more.
std::optional<double> SumOfPlainNumbers(const std::vector<std::string>& plainNumbers);

// v as the shortest text that reads back to it, with the decimal mark of the table's form.
std::string NumberInForm(double v, DecimalMark mark);

}  // namespace zelvora
