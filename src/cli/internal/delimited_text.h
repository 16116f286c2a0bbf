// Text tables as spreadsheets save them: records of fields split by a separator (",", ";" or a
// tab), quoted or not (a quote inside a quoted field doubled), records ending with CR LF, LF or
// CR.
#pragma once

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

// All records of text, split as DelimitedStream splits them (import's reader).
std::vector<DelimitedRecord> SplitRecords(std::string_view text, char separator);

}  // namespace zelvora
