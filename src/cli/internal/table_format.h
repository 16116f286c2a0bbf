// The calculation table as text: aligned for the terminal, CSV (RFC 4180), tab-separated, the
// German spreadsheet form (";", decimal commas, UTF-8 with a byte order mark) and JSON.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/internal/table_columns.h"
#include "cli/internal/table_sums.h"

namespace zelvora {

enum class TableFormat { kText, kCsv, kTsv, kJson };

struct TableOptions {
  TableFormat format = TableFormat::kText;
  // ";" between CSV fields, decimal commas and a byte order mark, for CSV and TSV.
  bool german = false;
  // The detail items after the results (see table_details.h).
  bool details = false;
  // The columns to write, in this order, as indices into ColumnNamesWithDetails; empty: all.
  std::vector<int> columns{};
  // A last row with the sums of the columns that add up (see table_sums.h).
  bool sum = false;
};

// One CSV field: quoted (with doubled quotes) when it holds the separator, a quote, CR or LF.
std::string CsvField(const std::string& text, char separator);

// The marks of a delimited table (CSV, TSV, the German form) as the options choose them.
struct DelimitedForm {
  char separator = ',';
  char point = '.';
  // RFC 4180 ends records with CR LF; tab-separated text uses the line end of the system.
  std::string_view lineEnd = "\r\n";
  std::string_view start{};  // the German form's byte order mark, else nothing
};
DelimitedForm DelimitedFormOf(const TableOptions& options);

// One field of a delimited table: as CsvField, or for a tab-separated one quoted only where a
// spreadsheet would not read it as it stands (a tab, a line end, a quote at its start).
std::string DelimitedField(std::string_view text, char separator);

// A text cell as a spreadsheet may take it: one that begins with =, +, -, @, a tab or a CR gets a
// leading ' so that it stays text and never runs as a formula; one that begins with ' gets one
// too, so that reading the table back (import) can take the mark away without a doubt.
std::string SpreadsheetText(std::string_view text);

// A text as a JSON string, in quotes, with quote, backslash and control characters escaped.
void AppendJsonString(std::string& out, std::string_view text);

// A file name as a JSON string: its UTF-8 characters as AppendJsonString writes them, a byte that
// is not UTF-8 as "\udcXX" (U+DC80 plus the byte, as Python holds such names).
void AppendJsonFileName(std::string& out, std::string_view name);

// The table written as it is made, one calculation at a time, row by row, the header just before
// the first row (no calculation, no header). The aligned table is for people: file names as they
// show, the title cut to 30 characters ("…" where it is cut), numbers in the form's pictures,
// each column as wide as its name or its widest possible value, so that it too goes out row by
// row; only the file column's width comes from the names, given before the first row.
class TableWriter {
 public:
  TableWriter(const TableOptions& options, std::ostream& out);
  // For the aligned table: widens the file column for a file's name. Call it for every file
  // before the first row is formatted.
  void WidenFileColumn(std::string_view file);
  // file is the name as the file system holds it: the aligned table shows it with control bytes
  // as glyphs, CSV and TSV carry its bytes (quoted where needed), JSON its characters.
  void Add(const std::string& file, const Calculation& calc);
  // Add in two steps, so that rows can be formatted on other threads: FormatRow appends the text
  // of a row to out (it changes nothing and may run on any thread), AddRow takes it in order.
  void FormatRow(const std::string& file, const Calculation& calc, std::string& out) const;
  void AddRow(std::string_view row);
  // With --sum: counts a calculation whose row AddRow takes (Add does it itself).
  void CountInSum(const Calculation& calc);
  // The end of the table (JSON's closing bracket, the aligned lines), flushed; false when the
  // stream could not take it.
  bool Finish();
  // Whether the stream still takes what is written.
  bool Good() const { return out_.good(); }

 private:
  void FormatJson(const std::string& file, const Calculation& calc, std::string& out) const;
  void FormatRecord(const std::string& file, const Calculation& calc, std::string& out) const;
  // A line of the aligned table.
  void FormatAligned(const std::string& file, const Calculation& calc, std::string& out) const;
  // A row of the picked columns (or the sum row) from all of its cells.
  void FormatPicked(const std::vector<std::string>& all, std::string& out) const;
  // The aligned line of the picked columns from all cells (the header, the sum row), numbers to
  // the right when numbersRight.
  void FormatAlignedLine(const std::vector<std::string>& all, bool numbersRight,
                         std::string& out) const;
  // Ends the aligned line that begins at start in out: without trailing blanks, then a line end.
  static void EndAlignedLine(std::string& out, std::size_t start);
  void AppendHeader();
  void AppendJsonSum();
  void Flush();
  TableOptions options_;
  std::ostream& out_;
  DelimitedForm form_;
  std::vector<int> columns_;  // the written columns, indices into ColumnNamesWithDetails
  ColumnSums sums_;
  std::string buffer_;  // what has not gone to the stream yet
  std::string row_;     // the row Add formats
  bool first_ = true;
  // The aligned table's width of every column of ColumnNamesWithDetails.
  std::vector<std::size_t> widths_;
};

}  // namespace zelvora
