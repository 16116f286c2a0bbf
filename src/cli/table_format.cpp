#include "cli/table_format.h"

#include <algorithm>
#include <cmath>

#include "base/cp437.h"
#include "cli/display_text.h"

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

constexpr char kHexDigits[] = "0123456789abcdef";

// text in a JSON string: quote, backslash and control characters escaped.
void AppendJsonEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += "\\u00";
      out += kHexDigits[(c >> 4) & 0xF];
      out += kHexDigits[c & 0xF];
    } else {
      out += c;
    }
  }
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
      !text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos;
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
      lineEnd_(options.format == TableFormat::kTsv ? "\n" : "\r\n") {}

void TableWriter::Add(const std::string& file, const Calculation& calc) {
  switch (options_.format) {
    case TableFormat::kText: AddAligned(file, calc); break;
    case TableFormat::kJson: AddJson(file, calc); break;
    case TableFormat::kCsv:
    case TableFormat::kTsv: AddRecord(file, calc); break;
  }
  first_ = false;
  if (buffer_.size() >= kFlushBytes) Flush();
}

void TableWriter::AddRecord(const std::string& file, const Calculation& calc) {
  if (first_) {
    if (options_.german) buffer_ = kByteOrderMark;
    const std::vector<std::string>& names = TableColumnNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) buffer_ += separator_;
      AppendField(buffer_, names[i], separator_);
    }
    buffer_ += lineEnd_;
  }
  // The name as the file system has it, so that a script can open the file.
  buffer_ += CsvField(file, separator_);
  buffer_ += separator_;
  AppendField(buffer_, SpreadsheetText(TrimmedDisplayText(calc.TitleLine)), separator_);
  ForEachNumber(calc, [&](double v) {
    buffer_ += separator_;
    AppendShortestNumber(buffer_, v, decimalPoint_);
  });
  buffer_ += lineEnd_;
}

void TableWriter::AddJson(const std::string& file, const Calculation& calc) {
  const std::vector<std::string>& names = TableColumnNames();
  const auto number = [&](double v) {
    if (std::isfinite(v)) {
      AppendShortestNumber(buffer_, v, '.');
    } else {
      buffer_ += "null";
    }
  };
  buffer_ += first_ ? "[\n" : ",\n";
  buffer_ += "{\"Datei\":";
  AppendJsonFileName(buffer_, file);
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
    AppendJsonString(buffer_, names[column++]);
    buffer_ += ':';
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
  if (first_) {
    widths_.assign(kTableColumnCount, 0);
    for (const std::string& name : TableColumnNames()) {
      alignedCells_ += name;
      alignedCells_ += '\0';
    }
  }
  const auto cell = [&](std::size_t column, std::size_t start) {
    widths_[column] =
        std::max(widths_[column], DisplayWidth(std::string_view(alignedCells_).substr(start)));
    alignedCells_ += '\0';
  };
  std::size_t start = alignedCells_.size();
  alignedCells_ += DisplayFileName(file);  // for the eye: control bytes as their glyphs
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
}

void TableWriter::Flush() {
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

bool TableWriter::Finish() {
  if (options_.format == TableFormat::kJson && !first_) buffer_ += "\n]\n";
  if (options_.format == TableFormat::kText && !first_) {
    // Columns padded to their widest cell: texts to the left, numbers to the right.
    const std::vector<std::string>& names = TableColumnNames();
    for (std::size_t c = 0; c < names.size(); ++c) {
      widths_[c] = std::max(widths_[c], DisplayWidth(names[c]));
    }
    std::size_t pos = 0;
    std::size_t row = 0;
    while (pos < alignedCells_.size()) {
      std::string line;
      for (std::size_t c = 0; c < kTableColumnCount; ++c) {
        const std::size_t end = alignedCells_.find('\0', pos);
        const std::string_view cell(alignedCells_.data() + pos, end - pos);
        pos = end + 1;
        const std::string pad(widths_[c] - DisplayWidth(cell), ' ');
        if (c > 0) line += "  ";
        const bool number = c >= 2 && row > 0;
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
