#include "cli/internal/delimited_text.h"

namespace zelvora {
namespace {

// Whether the quote at text[open] begins a quoted field: its closing quote (quotes inside
// doubled) is followed by the separator, a line end or the end of the text. A text cell such as
// "Zitat" 2 in a table that quotes nothing is taken as it stands.
bool OpensQuotedField(std::string_view text, std::size_t open, char separator) {
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    if (text[i] != '"') continue;
    if (i + 1 < text.size() && text[i + 1] == '"') {
      ++i;
      continue;
    }
    return i + 1 == text.size() || text[i + 1] == separator || text[i + 1] == '\r' ||
           text[i + 1] == '\n';
  }
  return false;
}

}  // namespace

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

char DetectSeparator(std::string_view text) {
  std::size_t tabs = 0, semicolons = 0, commas = 0;
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\r' || c == '\n') break;
    tabs += c == '\t';
    semicolons += c == ';';
    commas += c == ',';
  }
  if (tabs >= semicolons && tabs >= commas && tabs > 0) return '\t';
  return semicolons > commas ? ';' : ',';
}

void ForEachRecord(std::string_view text, char separator,
                   const std::function<void(const DelimitedRecord&)>& take) {
  // The fields of the record so far are record.fields[0, used); the strings beyond keep their
  // storage from earlier records.
  DelimitedRecord record;
  std::size_t used = 0;
  std::string* field = nullptr;  // the field being read, or none yet in this record
  const auto newField = [&]() -> std::string& {
    if (used == record.fields.size()) record.fields.emplace_back();
    field = &record.fields[used++];
    field->clear();
    return *field;
  };
  const auto endRecord = [&] {
    if (used > 0) {
      const std::size_t width = record.fields.size();
      record.fields.resize(used);
      take(record);
      record.fields.resize(width);
    }
    used = 0;
    field = nullptr;
  };
  std::size_t line = 1;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (used == 0) record.line = line;
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        *field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
        *field += c;
      }
      continue;
    }
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++line;
      endRecord();
      continue;
    }
    if (field == nullptr) newField();
    const bool fieldStart = field->empty() && (i == 0 || text[i - 1] == separator ||
                                               text[i - 1] == '\r' || text[i - 1] == '\n');
    if (c == '"' && fieldStart && OpensQuotedField(text, i, separator)) {
      quoted = true;
    } else if (c == separator) {
      newField();
    } else {
      // The plain characters up to the next separator, quote or line end at once.
      std::size_t end = i + 1;
      while (end < text.size() && text[end] != separator && text[end] != '"' && text[end] != '\r' &&
             text[end] != '\n') {
        ++end;
      }
      field->append(text.substr(i, end - i));
      i = end - 1;
    }
  }
  endRecord();
}

std::vector<DelimitedRecord> SplitRecords(std::string_view text, char separator) {
  std::vector<DelimitedRecord> records;
  ForEachRecord(text, separator,
                [&records](const DelimitedRecord& record) { records.push_back(record); });
  return records;
}

}  // namespace zelvora
