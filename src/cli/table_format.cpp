#include "cli/internal/table_format.h"

#include <algorithm>
#include <cmath>

#include "base/cp437.h"
#include "cli/internal/display_text.h"
#include "cli/internal/table_details.h"

namespace zelvora {
namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";
// The stream gets the text in pieces of about this size.
constexpr std::size_t kFlushBytes = 64 * 1024;

void AppendField(std::string& out, const std::string& text, char separator) {
  // A tab-separated field is quoted only where a spreadsheet would not read it as it stands: a
  // tab, a line end, or a quote at its start (which would begin a quoted field).
  const bool quoted = separator != '\t' || text.starts_with('"') ||
                      text.find_first_of("\t\r\n") != std::string::npos;
  out += quoted ? CsvField(text, separator) : text;
}

// The numbers of a row after its two text cells, in the column order.
template <typename Each>
void ForEachNumber(const Calculation& calc, Each each) {
  for (const InputItem& item : calc.InputItems) each(item.value);
  for (const ResultItem& item : calc.ResultItems) each(item.value);
}

constexpr char kHexDigits[] = "0123456789abcdef";

// text in a JSON string: quote, backslash and control characters escaped, the rest taken a run
// at a time.
void AppendJsonEscaped(std::string& out, std::string_view text) {
  std::size_t plain = 0;  // the first character not yet taken
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) continue;
    out.append(text.substr(plain, i - plain));
    plain = i + 1;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += "\\u00";
      out += kHexDigits[(c >> 4) & 0xF];
      out += kHexDigits[c & 0xF];
    }
  }
  out.append(text.substr(plain));
}

// Whether a column of ColumnNamesWithDetails holds numbers: all but the file, the title and the
// detail labels.
bool NumberColumn(int column) {
  return column >= 2 && (column < kTableColumnCount || (column - kTableColumnCount) % 2 == 1);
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

std::string SpreadsheetText(std::string_view text) {
  const bool formula =
      !text.empty() && std::string_view("=+-@\t\r'").find(text[0]) != std::string_view::npos;
  return formula ? "'" + std::string(text) : std::string(text);
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  AppendJsonEscaped(out, text);
  out += '"';
}

void AppendJsonFileName(std::string& out, std::string_view name) {
  out += '"';
  std::size_t pos = 0;
  while (pos < name.size()) {
    const std::size_t start = pos;
    const char32_t c = DecodeUtf8(name, pos);
    const std::string_view bytes = name.substr(start, pos - start);
    if (c == 0xFFFD && bytes != "\xEF\xBF\xBD") {
      // A byte that is not UTF-8: as the escape Python's file names use (U+DC80 + byte), which
      // os.fsencode turns back into the byte.
      for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        out += "\\udc";
        out += kHexDigits[u >> 4];
        out += kHexDigits[u & 0xF];
      }
    } else {
      AppendJsonEscaped(out, bytes);
    }
  }
  out += '"';
}

TableWriter::TableWriter(const TableOptions& options, std::ostream& out)
    : options_(options),
      out_(out),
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
}

void TableWriter::CountInSum(const Calculation& calc) {
  if (options_.sum) sums_.Add(calc);
}

void TableWriter::Add(const std::string& file, const Calculation& calc) {
  CountInSum(calc);
  row_.clear();
  FormatRow(file, calc, row_);
  AddRow(row_);
}

void TableWriter::FormatRow(const std::string& file, const Calculation& calc,
                            std::string& out) const {
  if (!options_.columns.empty() && options_.format != TableFormat::kJson) {
    const char point = options_.format == TableFormat::kText ? '.' : decimalPoint_;
    std::vector<std::string> cells = TableCells(file, calc, point);
    if (options_.format == TableFormat::kText) cells[0] = DisplayFileName(file);
    AppendDetailCells(cells, calc, point);
    FormatPicked(cells, out);
    return;
  }
  switch (options_.format) {
    case TableFormat::kText: FormatCells(file, calc, out); break;
    case TableFormat::kJson: FormatJson(file, calc, out); break;
    case TableFormat::kCsv:
    case TableFormat::kTsv: FormatRecord(file, calc, out); break;
  }
}

void TableWriter::FormatPicked(const std::vector<std::string>& all, std::string& out) const {
  const bool text = options_.format == TableFormat::kText;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const auto c = static_cast<std::size_t>(columns_[i]);
    const std::string& cell = c < all.size() ? all[c] : "";
    if (text) {
      out += cell;
      out += '\0';
      continue;
    }
    if (i > 0) out += separator_;
    AppendField(out, NumberColumn(columns_[i]) ? cell : SpreadsheetText(cell), separator_);
  }
  if (!text) out += lineEnd_;
}

void TableWriter::AppendHeader() {
  const std::vector<std::string>& names = ColumnNamesWithDetails();
  switch (options_.format) {
    case TableFormat::kText:
      widths_.assign(columns_.size(), 0);
      for (const int c : columns_) {
        alignedCells_ += names[static_cast<std::size_t>(c)];
        alignedCells_ += '\0';
      }
      break;
    case TableFormat::kJson: buffer_ += '['; break;
    case TableFormat::kCsv:
    case TableFormat::kTsv:
      if (options_.german) buffer_ = kByteOrderMark;
      for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i > 0) buffer_ += separator_;
        AppendField(buffer_, names[static_cast<std::size_t>(columns_[i])], separator_);
      }
      buffer_ += lineEnd_;
      break;
  }
}

void TableWriter::AddRow(std::string_view row) {
  if (first_) AppendHeader();
  switch (options_.format) {
    case TableFormat::kText: {
      // The widest cell of each column so far.
      std::size_t column = 0;
      for (std::size_t start = 0; start < row.size() && column < widths_.size(); ++column) {
        const std::size_t end = row.find('\0', start);
        widths_[column] = std::max(widths_[column], DisplayWidth(row.substr(start, end - start)));
        start = end + 1;
      }
      alignedCells_ += row;
      break;
    }
    case TableFormat::kJson:
      buffer_ += first_ ? "\n" : ",\n";
      buffer_ += row;
      break;
    case TableFormat::kCsv:
    case TableFormat::kTsv: buffer_ += row; break;
  }
  first_ = false;
  if (buffer_.size() >= kFlushBytes) Flush();
}

void TableWriter::FormatRecord(const std::string& file, const Calculation& calc,
                               std::string& out) const {
  // The name as the file system has it, so that a script can open the file (quoted where needed,
  // also in TSV, as a name may hold a tab), guarded like any text cell.
  out += CsvField(SpreadsheetText(file), separator_);
  out += separator_;
  AppendField(out, SpreadsheetText(TrimmedDisplayText(calc.TitleLine)), separator_);
  ForEachNumber(calc, [&](double v) {
    out += separator_;
    AppendShortestNumber(out, v, decimalPoint_);
  });
  if (options_.details) {
    for (int k = 1; k <= kDetailCount; ++k) {
      out += separator_;
      AppendField(out, SpreadsheetText(TrimmedDisplayText(calc.DetailItems[k].label)), separator_);
      out += separator_;
      AppendShortestNumber(out, calc.DetailItems[k].value, decimalPoint_);
    }
  }
  out += lineEnd_;
}

void TableWriter::FormatJson(const std::string& file, const Calculation& calc,
                             std::string& out) const {
  // Every column's key as JSON with its colon, made once.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> made;
    for (const std::string& name : TableColumnNames()) {
      made.emplace_back();
      AppendJsonString(made.back(), name);
      made.back() += ':';
    }
    return made;
  }();
  const auto number = [&](double v) {
    if (std::isfinite(v)) {
      AppendShortestNumber(out, v, '.');
    } else {
      out += "null";
    }
  };
  out += "{\"Datei\":";
  AppendJsonFileName(out, file);
  out += ",\"Titel\":";
  AppendJsonString(out, TrimmedDisplayText(calc.TitleLine));
  out += ",\"Eingaben\":{";
  std::size_t column = 2;
  ForEachNumber(calc, [&](double v) {
    if (column == 2 + kInputCount) {
      out += "},\"Ergebnisse\":{";
    } else if (column > 2) {
      out += ',';
    }
    out += keys[column++];
    number(v);
  });
  out += "},\"Einzelposten\":[";
  for (int k = 1; k <= kDetailCount; ++k) {
    out += k == 1 ? "{\"Nr\":" : ",{\"Nr\":";
    AppendShortestNumber(out, k);
    out += ",\"Bezeichnung\":";
    AppendJsonString(out, TrimmedDisplayText(calc.DetailItems[k].label));
    out += ",\"Wert\":";
    number(calc.DetailItems[k].value);
    out += '}';
  }
  out += "]}";
}

void TableWriter::FormatCells(const std::string& file, const Calculation& calc,
                              std::string& out) const {
  out += DisplayFileName(file);  // for the eye: control bytes as their glyphs
  out += '\0';
  out += TrimmedDisplayText(calc.TitleLine);
  out += '\0';
  ForEachNumber(calc, [&](double v) {
    AppendShortestNumber(out, v, '.');
    out += '\0';
  });
  if (options_.details) {
    for (int k = 1; k <= kDetailCount; ++k) {
      out += TrimmedDisplayText(calc.DetailItems[k].label);
      out += '\0';
      AppendShortestNumber(out, calc.DetailItems[k].value, '.');
      out += '\0';
    }
  }
}

void TableWriter::AppendJsonSum() {
  const std::vector<std::string>& names = TableColumnNames();
  buffer_ += ",\n{\"Summe\":true,\"Eingaben\":{";
  bool comma = false;
  for (int i = 0; i < kInputCount; ++i) {
    if (!InputAddsUp(i)) continue;
    if (comma) buffer_ += ',';
    AppendJsonString(buffer_, names[static_cast<std::size_t>(2 + i)]);
    buffer_ += ':';
    AppendShortestNumber(buffer_, sums_.inputs[static_cast<std::size_t>(i)], '.');
    comma = true;
  }
  buffer_ += "},\"Ergebnisse\":{";
  comma = false;
  for (int i = 0; i < kResultCount; ++i) {
    if (!ResultAddsUp(i)) continue;
    if (comma) buffer_ += ',';
    AppendJsonString(buffer_, names[static_cast<std::size_t>(2 + kInputCount + i)]);
    buffer_ += ':';
    AppendShortestNumber(buffer_, sums_.results[static_cast<std::size_t>(i)], '.');
    comma = true;
  }
  buffer_ += "}}";
}

void TableWriter::Flush() {
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

bool TableWriter::Finish() {
  if (options_.sum && !first_) {
    if (options_.format == TableFormat::kJson) {
      AppendJsonSum();
    } else {
      const char point = options_.format == TableFormat::kText ? '.' : decimalPoint_;
      std::vector<std::string> cells = sums_.Cells(point, kDetailColumnCount);
      // Without the file column the row is named in the title column, where it is empty.
      if (std::find(columns_.begin(), columns_.end(), 0) == columns_.end()) {
        std::swap(cells[0], cells[1]);
      }
      std::string row;
      FormatPicked(cells, row);
      AddRow(row);
    }
  }
  if (options_.format == TableFormat::kJson && !first_) buffer_ += "\n]\n";
  if (options_.format == TableFormat::kText && !first_) {
    // Columns padded to their widest cell: texts to the left, numbers to the right.
    const std::vector<std::string>& names = ColumnNamesWithDetails();
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      widths_[c] = std::max(widths_[c], DisplayWidth(names[static_cast<std::size_t>(columns_[c])]));
    }
    std::size_t pos = 0;
    std::size_t row = 0;
    while (pos < alignedCells_.size()) {
      std::string line;
      for (std::size_t c = 0; c < columns_.size(); ++c) {
        const std::size_t end = alignedCells_.find('\0', pos);
        const std::string_view cell(alignedCells_.data() + pos, end - pos);
        pos = end + 1;
        const std::string pad(widths_[c] - DisplayWidth(cell), ' ');
        if (c > 0) line += "  ";
        const bool number = NumberColumn(columns_[c]) && row > 0;
        if (number) line += pad;
        line += cell;
        if (!number) line += pad;
      }
      line.erase(line.find_last_not_of(' ') + 1);
      buffer_ += line;
      buffer_ += '\n';
      ++row;
      if (buffer_.size() >= kFlushBytes) Flush();
    }
    alignedCells_ = std::string();
  }
  Flush();
  out_.flush();
  return out_.good();
}

}  // namespace zelvora
