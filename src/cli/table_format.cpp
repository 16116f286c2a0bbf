#include "cli/table_format.h"

#include <algorithm>
#include <cmath>

#include "cli/display_text.h"
#include "cli/table_details.h"

namespace zelvora {
namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";
// The stream gets the text in pieces of about this size.
constexpr std::size_t kFlushBytes = 64 * 1024;

void AppendField(std::string& out, const std::string& text, char separator) {
  // Tab-separated fields need no quotes: no cell can hold a tab or a line end.
  out += separator == '\t' ? text : CsvField(text, separator);
}

// The numbers of a row after its two text cells, in the column order.
template <typename Each>
void ForEachNumber(const Calculation& calc, Each each) {
  for (const InputItem& item : calc.InputItems) each(item.value);
  for (const ResultItem& item : calc.ResultItems) each(item.value);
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
  // A text that begins with ' gets one more, so that import takes away exactly what was added.
  const bool formula =
      !text.empty() && std::string_view("=+-@\t\r'").find(text[0]) != std::string_view::npos;
  return formula ? "'" + std::string(text) : std::string(text);
}

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  std::size_t plain = 0;  // the start of the characters not yet taken that need no escape
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) continue;
    out.append(text.substr(plain, i - plain));
    plain = i + 1;
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[(c >> 4) & 0xF];
      out += kHex[c & 0xF];
    }
  }
  out.append(text.substr(plain));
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

void TableWriter::Add(const std::string& file, const Calculation& calc) {
  if (options_.sum) sums_.Add(calc);
  if (first_ && options_.format != TableFormat::kJson) AddHeader();
  if (options_.format == TableFormat::kJson) {
    AddJson(file, calc);
  } else if (!options_.columns.empty()) {
    AddPicked(file, calc);
  } else if (options_.format == TableFormat::kText) {
    AddAligned(file, calc);
  } else {
    AddRecord(file, calc);
  }
  first_ = false;
  if (buffer_.size() >= kFlushBytes) Flush();
}

void TableWriter::AddHeader() {
  const std::vector<std::string>& names = ColumnNamesWithDetails();
  if (options_.format == TableFormat::kText) {
    widths_.assign(columns_.size(), 0);
    for (const int c : columns_) {
      alignedCells_ += names[static_cast<std::size_t>(c)];
      alignedCells_ += '\0';
    }
    return;
  }
  if (options_.german) buffer_ = kByteOrderMark;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) buffer_ += separator_;
    AppendField(buffer_, names[static_cast<std::size_t>(columns_[i])], separator_);
  }
  buffer_ += lineEnd_;
}

void TableWriter::AddPicked(const std::string& file, const Calculation& calc) {
  const char point = options_.format == TableFormat::kText ? '.' : decimalPoint_;
  std::vector<std::string> cells = TableCells(file, calc, point);
  AppendDetailCells(cells, calc, point);
  AddCells(cells);
}

void TableWriter::AddCells(const std::vector<std::string>& all) {
  const bool text = options_.format == TableFormat::kText;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const int c = columns_[i];
    const std::string& cell =
        static_cast<std::size_t>(c) < all.size() ? all[static_cast<std::size_t>(c)] : "";
    if (text) {
      widths_[i] = std::max(widths_[i], DisplayWidth(cell));
      alignedCells_ += cell;
      alignedCells_ += '\0';
      continue;
    }
    if (i > 0) buffer_ += separator_;
    AppendField(buffer_, NumberColumn(c) ? cell : SpreadsheetText(cell), separator_);
  }
  if (!text) buffer_ += lineEnd_;
}

void TableWriter::AddRecord(const std::string& file, const Calculation& calc) {
  AppendField(buffer_, SpreadsheetText(file), separator_);
  buffer_ += separator_;
  AppendField(buffer_, SpreadsheetText(TrimmedDisplayText(calc.TitleLine)), separator_);
  ForEachNumber(calc, [&](double v) {
    buffer_ += separator_;
    AppendShortestNumber(buffer_, v, decimalPoint_);
  });
  if (options_.details) {
    for (int k = 1; k <= kDetailCount; ++k) {
      buffer_ += separator_;
      AppendField(buffer_, SpreadsheetText(TrimmedDisplayText(calc.DetailItems[k].label)),
                  separator_);
      buffer_ += separator_;
      AppendShortestNumber(buffer_, calc.DetailItems[k].value, decimalPoint_);
    }
  }
  buffer_ += lineEnd_;
}

void TableWriter::AddJson(const std::string& file, const Calculation& calc) {
  // Every column's key as JSON with its colon, made once.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out;
    for (const std::string& name : TableColumnNames()) {
      out.emplace_back();
      AppendJsonString(out.back(), name);
      out.back() += ':';
    }
    return out;
  }();
  const auto number = [&](double v) {
    if (std::isfinite(v)) {
      AppendShortestNumber(buffer_, v, '.');
    } else {
      buffer_ += "null";
    }
  };
  buffer_ += first_ ? "[\n" : ",\n";
  buffer_ += "{\"Datei\":";
  AppendJsonString(buffer_, file);
  buffer_ += ",\"Titel\":";
  AppendJsonString(buffer_, TrimmedDisplayText(calc.TitleLine));
  buffer_ += ",\"Eingaben\":{";
  std::size_t column = 2;
  ForEachNumber(calc, [&](double v) {
    if (column == 2 + kInputCount) {
      buffer_ += "},\"Ergebnisse\":{";
    } else if (column > 2) {
      buffer_ += ',';
    }
    buffer_ += keys[column++];
    number(v);
  });
  buffer_ += "},\"Einzelposten\":[";
  for (int k = 1; k <= kDetailCount; ++k) {
    buffer_ += k == 1 ? "{\"Nr\":" : ",{\"Nr\":";
    buffer_ += std::to_string(k);
    buffer_ += ",\"Bezeichnung\":";
    AppendJsonString(buffer_, TrimmedDisplayText(calc.DetailItems[k].label));
    buffer_ += ",\"Wert\":";
    number(calc.DetailItems[k].value);
    buffer_ += '}';
  }
  buffer_ += "]}";
}

void TableWriter::AddAligned(const std::string& file, const Calculation& calc) {
  const auto cell = [&](std::size_t column, std::size_t start) {
    widths_[column] =
        std::max(widths_[column], DisplayWidth(std::string_view(alignedCells_).substr(start)));
    alignedCells_ += '\0';
  };
  std::size_t start = alignedCells_.size();
  alignedCells_ += file;
  cell(0, start);
  start = alignedCells_.size();
  alignedCells_ += TrimmedDisplayText(calc.TitleLine);
  cell(1, start);
  std::size_t column = 2;
  ForEachNumber(calc, [&](double v) {
    start = alignedCells_.size();
    AppendShortestNumber(alignedCells_, v, '.');
    cell(column++, start);
  });
  if (options_.details) {
    for (int k = 1; k <= kDetailCount; ++k) {
      start = alignedCells_.size();
      alignedCells_ += TrimmedDisplayText(calc.DetailItems[k].label);
      cell(column++, start);
      start = alignedCells_.size();
      AppendShortestNumber(alignedCells_, calc.DetailItems[k].value, '.');
      cell(column++, start);
    }
  }
}

void TableWriter::AddJsonSum() {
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
      AddJsonSum();
    } else {
      const char point = options_.format == TableFormat::kText ? '.' : decimalPoint_;
      AddCells(sums_.Cells(point, kDetailColumnCount));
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
