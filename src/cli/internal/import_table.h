// Reading a calculation table back: the CSV, TSV or German form that "table" writes (with or
// without the detail columns, as a spreadsheet saves it again) or its JSON form, one calculation
// a row. Every value goes through the entry rule; a row with a bad cell is refused with its line,
// its column and the reason. Pure: no files.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/calculation.h"

namespace zelvora {

struct ImportedRow {
  std::size_t line = 0;  // CSV and TSV: the line the row begins on; JSON: the entry, from 1
  std::string base;      // the base name of the file, code page 437 ("ROMAN")
  Calculation calc;      // title, inputs, detail labels and values; results 0
};

struct ImportedTable {
  // German messages (UTF-8) of the refused rows, and of a table that has no rows at all.
  std::vector<std::string> failures;
  bool json = false;  // rows are counted as entries of the array, not as lines
};

// Reads the table and hands each good row to take as soon as it is read, in the table's order
// (so that its file can be written while the next rows are read). The sum row of "table --sum"
// is left out; columns the table does not know, and the results, are ignored.
ImportedTable ImportTable(std::string_view text, const std::function<void(ImportedRow&)>& take);

}  // namespace zelvora
