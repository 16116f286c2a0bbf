// Text tables as spreadsheets save them: records of fields split by a separator (",", ";" or a
// tab), quoted or not (a quote inside a quoted field doubled), records ending with CR LF, LF or
// CR, a byte order mark at the start left out.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvora {

struct DelimitedRecord {
  std::size_t line = 0;  // the line on which the record begins, from 1
  std::vector<std::string> fields;
};

// The separator of a table: the one of tab, ";" and "," that occurs most often outside quotes
// in its first record (a header row of many columns has it dozens of times).
char DetectSeparator(std::string_view text);

// Splits text into records and hands each to take in turn. Empty lines are no records. A field
// is quoted when it begins with a quote whose closing quote ends the field; any other quote is a
// character of the field. The record handed over is reused for the next one, so that a table of
// many rows costs no allocation per field.
void ForEachRecord(std::string_view text, char separator,
                   const std::function<void(const DelimitedRecord&)>& take);

// All records of text, split as ForEachRecord splits them.
std::vector<DelimitedRecord> SplitRecords(std::string_view text, char separator);

// text without a leading UTF-8 byte order mark.
std::string_view WithoutByteOrderMark(std::string_view text);

}  // namespace zelvora
