#include "cli/internal/table_format.h"

#include <algorithm>
#include <cmath>

#include "base/cp437.h"
#include "calc/pictures.h"
#include "cli/internal/display_text.h"
#include "cli/internal/table_details.h"

namespace zelvora {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The stream gets the text in pieces of about this size.
constexpr std::size_t kFlushBytes = 64 * 1024;

// A CSV field appended to out, quoted as CsvField quotes it; with spreadsheet, guarded as
// SpreadsheetText guards a text cell.
void AppendCsvField(std::string& out, std::string_view text, char separator, bool spreadsheet) {
  const bool mark = spreadsheet && !text.empty() &&
                    std::string_view("=+-@\t\r'").find(text[0]) != std::string_view::npos;
  const char specials[] = {separator, '"', '\r', '\n'};
  if (text.find_first_of(std::string_view(specials, sizeof specials)) == std::string_view::npos) {
    if (mark) out += '\'';
    out += text;
    return;
  }
  out += '"';
  if (mark) out += '\'';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// A field of the table as CSV; a tab-separated field is quoted only where a spreadsheet would not
// read it as it stands: a tab, a line end, or a quote at its start (which would begin a quoted
// field).
void AppendField(std::string& out, std::string_view text, char separator, bool spreadsheet) {
  if (separator != '\t' || text.starts_with('"') ||
      text.find_first_of("\t\r\n") != std::string_view::npos) {
    AppendCsvField(out, text, separator, spreadsheet);
    return;
  }
  const bool mark = spreadsheet && !text.empty() &&
                    std::string_view("=+-@\t\r'").find(text[0]) != std::string_view::npos;
  if (mark) out += '\'';
  out += text;
}

void AppendField(std::string& out, const std::string& text, char separator) {
  AppendField(out, text, separator, false);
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
    // The cast matters where char is signed: the bytes of UTF-8 letters would be negative and be
    // escaped as control characters.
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
  // Detail columns alternate label and value from kTableColumnCount on, so an odd distance from it
  // means a number.
  return column >= 2 && (column < kTableColumnCount || (column - kTableColumnCount) % 2 == 1);
}

// The aligned table's widths of values, known before any row: the title cut to a fixed width,
// inputs and detail values in "######.##" (11 for the "%1000000.00" of a value that rounds up to
// a million), results in "#,###,###,###.###".
constexpr std::size_t kTitleCellWidth = 30;
constexpr std::size_t kInputCellWidth = 11;
constexpr std::size_t kResultCellWidth = 17;

std::size_t ValueWidth(int column) {
  if (column == 0) return 0;  // the file column: as wide as the names (WidenFileColumn)
  if (column == 1) return kTitleCellWidth;
  if (column < 2 + kInputCount) return kInputCellWidth;
  if (column < kTableColumnCount) return kResultCellWidth;
  return NumberColumn(column) ? kInputCellWidth : static_cast<std::size_t>(kDetailLabelWidth);
}

// A title for the aligned table: one longer than its column is cut, and "…" ends it.
std::string FittedTitle(std::string title) {
  if (DisplayWidth(title) <= kTitleCellWidth) return title;
  std::size_t characters = 0;
  std::size_t end = 0;
  for (; end < title.size(); ++end) {
    if ((static_cast<unsigned char>(title[end]) & 0xC0) == 0x80) continue;
    if (characters++ == kTitleCellWidth - 1) break;
  }
  title.resize(end);
  title.erase(title.find_last_not_of(' ') + 1);
  return title + "…";
}

// A picture without the blanks that align it in its field.
std::string_view Unpadded(const std::string& picture) {
  const std::size_t first = picture.find_first_not_of(' ');
  return std::string_view(picture).substr(first == std::string::npos ? picture.size() : first);
}

// A cell padded to its column: numbers to the right, texts to the left; a wider cell is kept
// whole.
void AppendPadded(std::string& out, std::string_view cell, std::size_t width, bool right) {
  const std::size_t used = DisplayWidth(cell);
  const std::size_t pad = used < width ? width - used : 0;
  if (right) out.append(pad, ' ');
  out += cell;
  if (!right) out.append(pad, ' ');
}

}  // namespace

// A text with a quote, a line end or the separator is put in quotes, with its own quotes doubled:
// a"b becomes "a""b". Other texts stay bare.
std::string CsvField(const std::string& text, char separator) {
  if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

DelimitedForm DelimitedFormOf(const TableOptions& options) {
  DelimitedForm form;
  if (options.format == TableFormat::kTsv) {
    form.separator = '\t';
    form.lineEnd = "\n";
  } else if (options.german) {
    form.separator = ';';
  }
  if (options.german) {
    form.point = ',';
    form.start = kByteOrderMark;
  }
  return form;
}

std::string DelimitedField(std::string_view text, char separator) {
  std::string out;
  AppendField(out, text, separator, false);
  return out;
}

// A spreadsheet may take a cell that starts with one of these characters for a formula, so an
// apostrophe goes in front: =A1 becomes '=A1. A leading apostrophe gets one too, so that taking
// one off gives back the original text.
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
    : options_(options), out_(out), form_(DelimitedFormOf(options)), columns_(options.columns) {
  if (columns_.empty()) {
    const int count = kTableColumnCount + (options.details ? kDetailColumnCount : 0);
    for (int c = 0; c < count; ++c) columns_.push_back(c);
  }
  sums_.pictures = options.format == TableFormat::kText;
  const std::vector<std::string>& names = ColumnNamesWithDetails();
  for (std::size_t c = 0; c < names.size(); ++c) {
    widths_.push_back(std::max(DisplayWidth(names[c]), ValueWidth(static_cast<int>(c))));
  }
  widths_[0] = std::max(widths_[0], DisplayWidth("Summe"));
}

void TableWriter::WidenFileColumn(std::string_view file) {
  widths_[0] = std::max(widths_[0], DisplayWidth(DisplayFileName(file)));
}

// Separate from FormatRow, so whoever calls the steps singly must count each calculation once; the
// sum row itself goes straight to AddRow and is not counted.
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
  if (!options_.columns.empty() && options_.format != TableFormat::kJson &&
      options_.format != TableFormat::kText) {
    std::vector<std::string> cells = TableCells(file, calc, form_.point);
    AppendDetailCells(cells, calc, form_.point);
    FormatPicked(cells, out);
    return;
  }
  switch (options_.format) {
    case TableFormat::kText: FormatAligned(file, calc, out); break;
    case TableFormat::kJson: FormatJson(file, calc, out); break;
    case TableFormat::kCsv:
    case TableFormat::kTsv: FormatRecord(file, calc, out); break;
  }
}

void TableWriter::FormatPicked(const std::vector<std::string>& all, std::string& out) const {
  if (options_.format == TableFormat::kText) {
    FormatAlignedLine(all, true, out);
    return;
  }
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const auto c = static_cast<std::size_t>(columns_[i]);
    const std::string& cell = c < all.size() ? all[c] : "";
    if (i > 0) out += form_.separator;
    AppendField(out, NumberColumn(columns_[i]) ? cell : SpreadsheetText(cell), form_.separator);
  }
  out += form_.lineEnd;
}

void TableWriter::FormatAlignedLine(const std::vector<std::string>& all, bool numbersRight,
                                    std::string& out) const {
  const std::size_t start = out.size();
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const auto c = static_cast<std::size_t>(columns_[i]);
    if (i > 0) out += "  ";
    AppendPadded(out, c < all.size() ? all[c] : "", widths_[c],
                 numbersRight && NumberColumn(columns_[i]));
  }
  EndAlignedLine(out, start);
}

void TableWriter::AppendHeader() {
  const std::vector<std::string>& names = ColumnNamesWithDetails();
  switch (options_.format) {
    case TableFormat::kText: FormatAlignedLine(names, true, buffer_); break;
    case TableFormat::kJson: buffer_ += '['; break;
    case TableFormat::kCsv:
    case TableFormat::kTsv:
      buffer_ = form_.start;
      for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i > 0) buffer_ += form_.separator;
        AppendField(buffer_, names[static_cast<std::size_t>(columns_[i])], form_.separator);
      }
      buffer_ += form_.lineEnd;
      break;
  }
}

void TableWriter::AddRow(std::string_view row) {
  if (first_) AppendHeader();
  switch (options_.format) {
    case TableFormat::kJson:
      buffer_ += first_ ? "\n" : ",\n";
      buffer_ += row;
      break;
    case TableFormat::kText:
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
  AppendCsvField(out, file, form_.separator, true);
  out += form_.separator;
  AppendField(out, TrimmedDisplayText(calc.TitleLine), form_.separator, true);
  ForEachNumber(calc, [&](double v) {
    out += form_.separator;
    AppendShortestNumber(out, v, form_.point);
  });
  if (options_.details) {
    for (int k = 1; k <= kDetailCount; ++k) {
      out += form_.separator;
      AppendField(out, TrimmedDisplayText(calc.DetailItems[k].label), form_.separator, true);
      out += form_.separator;
      AppendShortestNumber(out, calc.DetailItems[k].value, form_.point);
    }
  }
  out += form_.lineEnd;
}

// The decimal point stays a point whatever options_.german says, because JSON knows no other, and
// the detail items are written even without options_.details.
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
  // JSON has no NaN or infinity, so these become null.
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
    // column starts at 2, behind file and title. At 2 + kInputCount the inputs are done and the
    // object of results opens; that branch and the first input take no comma.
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

void TableWriter::FormatAligned(const std::string& file, const Calculation& calc,
                                std::string& out) const {
  const std::size_t start = out.size();
  std::string cell;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const int c = columns_[i];
    if (c == 0) {
      cell = DisplayFileName(file);  // for the eye: control bytes as their glyphs
    } else if (c == 1) {
      cell = FittedTitle(TrimmedDisplayText(calc.TitleLine));
    } else if (c < 2 + kInputCount) {
      cell = InputPicture(calc.InputItems[c - 2].value);
    } else if (c < kTableColumnCount) {
      cell = ResultPicture(calc.ResultItems[c - 2 - kInputCount].value);
    } else {
      const DetailItem& item = calc.DetailItems[(c - kTableColumnCount) / 2 + 1];
      cell = NumberColumn(c) ? InputPicture(item.value) : TrimmedDisplayText(item.label);
    }
    if (i > 0) out += "  ";
    AppendPadded(out, NumberColumn(c) ? Unpadded(cell) : cell, widths_[static_cast<std::size_t>(c)],
                 NumberColumn(c));
  }
  EndAlignedLine(out, start);
}

void TableWriter::EndAlignedLine(std::string& out, std::size_t start) {
  const std::size_t last = out.find_last_not_of(' ');
  out.resize(last == std::string::npos || last < start ? start : last + 1);
  out += '\n';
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
    buffer_ += sums_.InputText(i, '.');
    comma = true;
  }
  buffer_ += "},\"Ergebnisse\":{";
  comma = false;
  for (int i = 0; i < kResultCount; ++i) {
    if (!ResultAddsUp(i)) continue;
    if (comma) buffer_ += ',';
    AppendJsonString(buffer_, names[static_cast<std::size_t>(2 + kInputCount + i)]);
    buffer_ += ':';
    buffer_ += sums_.ResultText(i, '.');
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
      const char point = options_.format == TableFormat::kText ? '.' : form_.point;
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
  Flush();
  out_.flush();
  return out_.good();
}

}  // namespace zelvora
