/*
 * Derives the column names of a table from the form's labels and turns a calculation into text
 * cells in the same order: file, title, inputs, results. That shared order lets one column index
 * pick both a name and a cell. Numbers are written as the shortest text that reads back to an
 * equal double, in plain digits where these stay short.
 */
#include "cli/internal/table_columns.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "cli/internal/display_text.h"

namespace zelvora {

// A label such as "  + Porto ....." becomes "Porto": leading blanks go first, then at most one
// sign with its blank, then the trailing dots and blanks. A label of nothing but dots gives an
// empty name.
std::string ColumnNameOfLabel(std::string_view label) {
  std::size_t start = label.find_first_not_of(' ');
  if (start == std::string_view::npos) return "";
  label.remove_prefix(start);
  for (const std::string_view mark : {"- ", "+ ", "= ", "* "}) {
    if (label.substr(0, 2) == mark) {
      label.remove_prefix(2);
      break;
    }
  }
  const std::size_t end = label.find_last_not_of(". ");
  return std::string(label.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

const std::vector<std::string>& TableColumnNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out{"Datei", "Titel"};
    std::vector<std::string> inputs;
    for (int i = 0; i < kInputCount; ++i) inputs.push_back(ColumnNameOfLabel(InputLabel(i)));
    for (const std::string& name : inputs) out.push_back(DisplayText(name));
    for (int i = 0; i < kResultCount; ++i) {
      std::string name = DisplayText(ColumnNameOfLabel(ResultLabel(i)));
      for (const std::string& input : inputs) {
        // A result named like an input gets a suffix, so that the two columns can be told apart.
        if (DisplayText(input) == name) {
          name += " (Ergebnis)";
          break;
        }
      }
      out.push_back(name);
    }
    return out;
  }();
  return names;
}

void AppendShortestNumber(std::string& out, double v, char decimalPoint) {
  // Covers negative zero as well, which to_chars would write as "-0" for a double.
  if (v == 0) {
    out += '0';
    return;
  }
  // A whole number below 2^53 is its digits.
  if (std::abs(v) < 9007199254740992.0 && v == std::trunc(v)) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(v)).ptr;
    out.append(digits, static_cast<std::size_t>(end - digits));
    return;
  }
  // The shortest text first: when it is in fixed form it is the fixed form's shortest too.
  char buffer[400];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, v);
  std::size_t n = static_cast<std::size_t>(written.ptr - buffer);
  // 0.00001 comes out as "1e-05" and is replaced by "0.00001"; 1e-30 would need 32 characters in
  // fixed form, over the limit of 24, and keeps its exponent.
  if (std::find(buffer, buffer + n, 'e') != buffer + n) {
    char fixed[400];
    const auto f = std::to_chars(fixed, fixed + sizeof fixed, v, std::chars_format::fixed);
    const std::size_t length = static_cast<std::size_t>(f.ptr - fixed);
    if (f.ec == std::errc() && length <= 24) {
      std::copy(fixed, fixed + length, buffer);
      n = length;
    }
  }
  if (decimalPoint != '.') std::replace(buffer, buffer + n, '.', decimalPoint);
  out.append(buffer, n);
}

std::string ShortestNumber(double v, char decimalPoint) {
  std::string text;
  AppendShortestNumber(text, v, decimalPoint);
  return text;
}

std::vector<std::string> TableCells(const std::string& file, const Calculation& calc,
                                    char decimalPoint) {
  std::vector<std::string> cells;
  cells.reserve(kTableColumnCount);
  cells.push_back(file);
  cells.push_back(TrimmedDisplayText(calc.TitleLine));
  for (const InputItem& item : calc.InputItems) {
    cells.push_back(ShortestNumber(item.value, decimalPoint));
  }
  for (const ResultItem& item : calc.ResultItems) {
    cells.push_back(ShortestNumber(item.value, decimalPoint));
  }
  return cells;
}

}  // namespace zelvora
