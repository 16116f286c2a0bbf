// The calculation table as text: aligned for the terminal, CSV (RFC 4180), tab-separated, the
// German spreadsheet form (";", decimal commas, UTF-8 with a byte order mark) and JSON.
#pragma once

#include <string>
#include <vector>

#include "cli/table_columns.h"

namespace zelvora {

enum class TableFormat { kText, kCsv, kTsv, kJson };

struct TableOptions {
  TableFormat format = TableFormat::kText;
  // ";" between CSV fields, decimal commas and a byte order mark, for CSV and TSV.
  bool german = false;
};

// One CSV field: quoted (with doubled quotes) when it holds the separator, a quote, CR or LF.
std::string CsvField(const std::string& text, char separator);

// The whole output for the rows, header first (JSON: an array with one object a calculation).
std::string FormatTable(const std::vector<TableRow>& rows, const TableOptions& options);

}  // namespace zelvora
