// The calculation table as text: aligned for the terminal, CSV (RFC 4180), tab-separated, the
// German spreadsheet form (";", decimal commas, UTF-8 with a byte order mark) and JSON.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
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

// A text cell as a spreadsheet may take it: one that begins with =, +, -, @, a tab or a CR gets a
// leading ' so that it stays text and never runs as a formula.
std::string SpreadsheetText(std::string_view text);

// A text as a JSON string, in quotes, with quote, backslash and control characters escaped.
void AppendJsonString(std::string& out, std::string_view text);

// A file name as a JSON string: its UTF-8 characters as AppendJsonString writes them, a byte that
// is not UTF-8 as "\udcXX" (U+DC80 plus the byte, as Python holds such names).
void AppendJsonFileName(std::string& out, std::string_view name);

// The table written as it is made, one calculation at a time. CSV, TSV and JSON go out row by
// row, the header just before the first row (no calculation, no header); the aligned table keeps
// each row's cells in one piece of text for the column widths and goes out at Finish.
class TableWriter {
 public:
  TableWriter(const TableOptions& options, std::ostream& out);
  // file is the name as the file system holds it: the aligned table shows it with control bytes
  // as glyphs, CSV and TSV carry its bytes (quoted where needed), JSON its characters.
  void Add(const std::string& file, const Calculation& calc);
  // The end of the table (JSON's closing bracket, the aligned lines), flushed; false when the
  // stream could not take it.
  bool Finish();
  // Whether the stream still takes what is written.
  bool Good() const { return out_.good(); }

 private:
  void AddJson(const std::string& file, const Calculation& calc);
  void AddRecord(const std::string& file, const Calculation& calc);
  void AddAligned(const std::string& file, const Calculation& calc);
  void Flush();
  TableOptions options_;
  std::ostream& out_;
  char separator_;
  char decimalPoint_;
  std::string_view lineEnd_;
  std::string buffer_;  // what has not gone to the stream yet
  bool first_ = true;
  // The aligned table: every row's cells, each ended by a 0 byte, and the widest cell per column.
  std::string alignedCells_;
  std::vector<std::size_t> widths_;
};

}  // namespace zelvora
