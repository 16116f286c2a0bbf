#include "cli/table_format.h"

#include <nlohmann/json.hpp>

#include "cli/display_text.h"
#include "cli/table_details.h"

namespace zelvora {
namespace {

using Json = nlohmann::ordered_json;

const std::string kByteOrderMark = "\xEF\xBB\xBF";

void AppendRecord(std::string& out, const std::vector<std::string>& cells, char separator,
                  const char* lineEnd) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += separator;
    // Tab-separated fields need no quotes: no cell can hold a tab or a line end.
    out += separator == '\t' ? cells[i] : CsvField(cells[i], separator);
  }
  out += lineEnd;
}

// Whether a column of ColumnNamesWithDetails holds numbers: all but the file, the title and the
// detail labels.
bool NumberColumn(int column) {
  return column >= 2 && (column < kTableColumnCount || (column - kTableColumnCount) % 2 == 1);
}

// Columns padded to their widest cell: texts to the left, numbers to the right.
std::string Aligned(const std::vector<std::vector<std::string>>& table,
                    const std::vector<int>& columns) {
  std::vector<std::size_t> widths(columns.size(), 0);
  for (const auto& cells : table) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      widths[c] = std::max(widths[c], DisplayWidth(cells[c]));
    }
  }
  std::string out;
  for (std::size_t r = 0; r < table.size(); ++r) {
    std::string line;
    for (std::size_t c = 0; c < table[r].size(); ++c) {
      const std::string& cell = table[r][c];
      const std::string pad(widths[c] - DisplayWidth(cell), ' ');
      if (c > 0) line += "  ";
      const bool number = NumberColumn(columns[c]) && r > 0;
      line += number ? pad + cell : cell + pad;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

}  // namespace

std::string CsvField(const std::string& text, char separator) {
  if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

TableBuilder::TableBuilder(const TableOptions& options)
    : options_(options),
      separator_(options.format == TableFormat::kTsv ? '\t'
                 : options.german                    ? ';'
                                                     : ','),
      decimalPoint_(options.german ? ',' : '.'),
      // RFC 4180 ends records with CR LF; tab-separated text uses the line end of the system.
      lineEnd_(options.format == TableFormat::kTsv ? "\n" : "\r\n"),
      columns_(options.columns) {
  if (columns_.empty()) {
    const int count = kTableColumnCount + (options.details ? kDetailColumnCount : 0);
    for (int c = 0; c < count; ++c) columns_.push_back(c);
  }
  if (options_.format == TableFormat::kJson) {
    out_.push_back('[');
    return;
  }
  if (options_.format != TableFormat::kText && options_.german) out_ = kByteOrderMark;
  AddCells(ColumnNamesWithDetails());
}

void TableBuilder::AddCells(std::vector<std::string> all) {
  std::vector<std::string> cells;
  cells.reserve(columns_.size());
  for (const int c : columns_) {
    cells.push_back(static_cast<std::size_t>(c) < all.size()
                        ? std::move(all[static_cast<std::size_t>(c)])
                        : "");
  }
  if (options_.format == TableFormat::kText) {
    cells_.push_back(std::move(cells));
  } else {
    AppendRecord(out_, cells, separator_, lineEnd_);
  }
}

void TableBuilder::Add(const std::string& file, const Calculation& calc) {
  if (options_.sum) sums_.Add(calc);
  if (options_.format == TableFormat::kJson) {
    AddJson(file, calc);
  } else {
    const char point = options_.format == TableFormat::kText ? '.' : decimalPoint_;
    std::vector<std::string> cells = TableCells(file, calc, point);
    const bool details = options_.details || !options_.columns.empty();
    if (details) AppendDetailCells(cells, calc, point);
    AddCells(std::move(cells));
  }
  first_ = false;
}

void TableBuilder::AddJson(const std::string& file, const Calculation& calc) {
  const std::vector<std::string>& names = TableColumnNames();
  Json inputs = Json::object();
  for (int i = 0; i < kInputCount; ++i) {
    inputs.emplace(names[static_cast<std::size_t>(2 + i)], calc.InputItems[i].value);
  }
  Json results = Json::object();
  for (int i = 0; i < kResultCount; ++i) {
    results.emplace(names[static_cast<std::size_t>(2 + kInputCount + i)],
                    calc.ResultItems[i].value);
  }
  Json details = Json::array();
  for (int k = 1; k <= kDetailCount; ++k) {
    Json item = Json::object();
    item.emplace("Nr", k);
    item.emplace("Bezeichnung", TrimmedDisplayText(calc.DetailItems[k].label));
    item.emplace("Wert", calc.DetailItems[k].value);
    details.push_back(std::move(item));
  }
  Json object = Json::object();
  object.emplace("Datei", file);
  object.emplace("Titel", TrimmedDisplayText(calc.TitleLine));
  object.emplace("Eingaben", std::move(inputs));
  object.emplace("Ergebnisse", std::move(results));
  object.emplace("Einzelposten", std::move(details));
  out_ += first_ ? "\n" : ",\n";
  out_ += object.dump();
}

void TableBuilder::AddJsonSum() {
  const std::vector<std::string>& names = TableColumnNames();
  Json inputs = Json::object();
  for (int i = 0; i < kInputCount; ++i) {
    if (InputAddsUp(i)) {
      inputs.emplace(names[static_cast<std::size_t>(2 + i)],
                     sums_.inputs[static_cast<std::size_t>(i)]);
    }
  }
  Json results = Json::object();
  for (int i = 0; i < kResultCount; ++i) {
    if (ResultAddsUp(i)) {
      results.emplace(names[static_cast<std::size_t>(2 + kInputCount + i)],
                      sums_.results[static_cast<std::size_t>(i)]);
    }
  }
  Json object = Json::object();
  object.emplace("Summe", true);
  object.emplace("Eingaben", std::move(inputs));
  object.emplace("Ergebnisse", std::move(results));
  out_ += first_ ? "\n" : ",\n";
  out_ += object.dump();
  first_ = false;
}

std::string TableBuilder::Finish() {
  if (options_.sum) {
    if (options_.format == TableFormat::kJson) {
      AddJsonSum();
    } else {
      const char point = options_.format == TableFormat::kText ? '.' : decimalPoint_;
      AddCells(sums_.Cells(point, kDetailColumnCount));
    }
  }
  if (options_.format == TableFormat::kText) return Aligned(cells_, columns_);
  if (options_.format == TableFormat::kJson) out_ += first_ ? "]\n" : "\n]\n";
  return std::move(out_);
}

}  // namespace zelvora
