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

std::string Separated(const std::vector<TableRow>& rows, const TableOptions& options) {
  const bool tsv = options.format == TableFormat::kTsv;
  const char separator = tsv ? '\t' : options.german ? ';' : ',';
  const char decimalPoint = options.german ? ',' : '.';
  // RFC 4180 ends records with CR LF; tab-separated text uses the line end of the system.
  const char* lineEnd = tsv ? "\n" : "\r\n";
  std::string out = options.german ? kByteOrderMark : "";
  out.reserve(out.size() + 600 * (rows.size() + 1));
  AppendRecord(out, TableColumnNames(), separator, lineEnd);
  for (const TableRow& row : rows)
    AppendRecord(out, TableCells(row, decimalPoint), separator, lineEnd);
  return out;
}

// Columns padded to their widest cell: texts to the left, numbers to the right.
std::string Aligned(const std::vector<TableRow>& rows) {
  std::vector<std::vector<std::string>> table{TableColumnNames()};
  for (const TableRow& row : rows) table.push_back(TableCells(row, '.'));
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

std::string JsonText(const std::vector<TableRow>& rows) {
  const std::vector<std::string>& names = TableColumnNames();
  Json all = Json::array();
  for (const TableRow& row : rows) {
    Json inputs = Json::object();
    for (int i = 0; i < kInputCount; ++i) {
      inputs[names[2 + i]] = row.calc.InputItems[i].value;
    }
    Json results = Json::object();
    for (int i = 0; i < kResultCount; ++i) {
      results[names[2 + kInputCount + i]] = row.calc.ResultItems[i].value;
    }
    Json details = Json::array();
    for (int k = 1; k <= kDetailCount; ++k) {
      const DetailItem& item = row.calc.DetailItems[k];
      details.push_back(
          {{"Nr", k}, {"Bezeichnung", TrimmedDisplayText(item.label)}, {"Wert", item.value}});
    }
    all.push_back({{"Datei", row.file},
                   {"Titel", TrimmedDisplayText(row.calc.TitleLine)},
                   {"Eingaben", std::move(inputs)},
                   {"Ergebnisse", std::move(results)},
                   {"Einzelposten", std::move(details)}});
  }
  return all.dump(2) + "\n";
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

std::string FormatTable(const std::vector<TableRow>& rows, const TableOptions& options) {
  switch (options.format) {
    case TableFormat::kText: return Aligned(rows);
    case TableFormat::kJson: return JsonText(rows);
    case TableFormat::kCsv:
    case TableFormat::kTsv: break;
  }
  return Separated(rows, options);
}

}  // namespace zelvora
