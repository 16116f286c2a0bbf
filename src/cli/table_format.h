// The calculation table as text: aligned for the terminal, CSV (RFC 4180), tab-separated, the
// German spreadsheet form (";", decimal commas, UTF-8 with a byte order mark) and JSON.
#pragma once

#include <string>
#include <vector>

#include "cli/table_columns.h"
#include "cli/table_sums.h"

namespace zelvora {

enum class TableFormat { kText, kCsv, kTsv, kJson };

struct TableOptions {
  TableFormat format = TableFormat::kText;
  // ";" between CSV fields, decimal commas and a byte order mark, for CSV and TSV.
  bool german = false;
  // The detail items after the results (see table_details.h).
  bool details = false;
  // The columns to write, in this order, as indices into ColumnNamesWithDetails; empty: all.
  std::vector<int> columns;
  // A last row with the sums of the columns that add up (see table_sums.h).
  bool sum = false;
};

// One CSV field: quoted (with doubled quotes) when it holds the separator, a quote, CR or LF.
std::string CsvField(const std::string& text, char separator);

// The output built one calculation at a time, so that a large folder needs no Calculation kept:
// Add each row, then Finish gives the whole text, header first (JSON: an array with one object
// a calculation, each on a line of its own).
class TableBuilder {
 public:
  explicit TableBuilder(const TableOptions& options);
  void Add(const std::string& file, const Calculation& calc);
  std::string Finish();

 private:
  void AddJson(const std::string& file, const Calculation& calc);
  void AddCells(std::vector<std::string> cells);
  void AddJsonSum();
  TableOptions options_;
  char separator_;
  char decimalPoint_;
  const char* lineEnd_;
  std::vector<int> columns_;  // the written columns
  ColumnSums sums_;
  std::string out_;
  bool first_ = true;
  // The aligned text needs every cell before the first line can be padded.
  std::vector<std::vector<std::string>> cells_;
};

}  // namespace zelvora
