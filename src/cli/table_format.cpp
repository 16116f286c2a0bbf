#include "cli/table_format.h"

#include <nlohmann/json.hpp>

#include "cli/display_text.h"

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

// Columns padded to their widest cell: texts to the left, numbers to the right.
std::string Aligned(const std::vector<std::vector<std::string>>& table) {
  std::vector<std::size_t> widths(kTableColumnCount, 0);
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
      const bool number = c >= 2 && r > 0;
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
      lineEnd_(options.format == TableFormat::kTsv ? "\n" : "\r\n") {
  switch (options_.format) {
    case TableFormat::kText: cells_.push_back(TableColumnNames()); break;
    case TableFormat::kJson: out_.push_back('['); break;
    case TableFormat::kCsv:
    case TableFormat::kTsv:
      if (options_.german) out_ = kByteOrderMark;
      AppendRecord(out_, TableColumnNames(), separator_, lineEnd_);
      break;
  }
}

void TableBuilder::Add(const std::string& file, const Calculation& calc) {
  switch (options_.format) {
    case TableFormat::kText: cells_.push_back(TableCells(file, calc, '.')); break;
    case TableFormat::kJson: AddJson(file, calc); break;
    case TableFormat::kCsv:
    case TableFormat::kTsv:
      AppendRecord(out_, TableCells(file, calc, decimalPoint_), separator_, lineEnd_);
      break;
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

std::string TableBuilder::Finish() {
  if (options_.format == TableFormat::kText) return Aligned(cells_);
  if (options_.format == TableFormat::kJson) out_ += first_ ? "]\n" : "\n]\n";
  return std::move(out_);
}

}  // namespace zelvora
