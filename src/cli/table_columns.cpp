#include "cli/table_columns.h"

#include <charconv>
#include <cmath>

#include "cli/display_text.h"

namespace zelvora {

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

std::string ShortestNumber(double v, char decimalPoint) {
  if (v == 0) return "0";
  char buffer[400];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
  std::size_t n = static_cast<std::size_t>(written.ptr - buffer);
  if (written.ec != std::errc() || n > 24) {
    written = std::to_chars(buffer, buffer + sizeof buffer, v);
    n = static_cast<std::size_t>(written.ptr - buffer);
  }
  std::string text(buffer, n);
  if (decimalPoint != '.') {
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
      text[point] = decimalPoint;
    }
  }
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
