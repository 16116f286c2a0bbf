// Fuzzes the import reader with any table: the first byte picks a header to put before the rest
// (none, CSV, TSV, German, or a JSON array's "["), the second the size of the pieces the text is
// fed in. The rows and messages must be the same as when the text comes whole, every row's
// values must pass the entry rule, and a spreadsheet number that reads must read the same again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/internal/import_reader.h"
#include "cli/internal/spreadsheet_number.h"
#include "cli/internal/table_columns.h"
#include "files/calc_file_format.h"
#include "model/calculation.h"

namespace {

std::string Header(char separator) {
  std::string header;
  const auto& names = zelvora::TableColumnNames();
  for (std::size_t c = 0; c < names.size(); ++c) {
    if (c) header += separator;
    header += names[c];
  }
  return header + "\n";
}

std::vector<std::string> Read(std::string_view text, std::size_t piece) {
  std::vector<std::string> out;
  zelvora::ImportReader reader(
      [&](zelvora::ImportedRow& row) {
        for (const zelvora::InputItem& item : row.calc.InputItems) {
          if (zelvora::ClampEntryValue(item.value) != item.value) std::abort();
        }
        out.push_back(row.fileName + "\n" + zelvora::CalculationFileText(row.calc));
      },
      [&](const zelvora::ImportMessage& m) { out.push_back(m.text); });
  for (std::size_t at = 0; at < text.size() && !reader.Stopped(); at += piece) {
    reader.Feed(text.substr(at, piece));
  }
  reader.Finish();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::string text;
  switch (data[0] % 5) {
    case 1: text = Header(','); break;
    case 2: text = Header('\t'); break;
    case 3: text = "\xEF\xBB\xBF" + Header(';'); break;
    case 4: text = "["; break;
    default: break;
  }
  const std::size_t piece = 1 + data[1] % 16;
  text.append(reinterpret_cast<const char*>(data + 2), size - 2);
  if (Read(text, piece) != Read(text, text.size() + 1)) std::abort();

  const std::string_view cell(reinterpret_cast<const char*>(data + 2), size - 2);
  for (const zelvora::DecimalMark mark :
       {zelvora::DecimalMark::kComma, zelvora::DecimalMark::kPoint}) {
    const zelvora::SpreadsheetNumber n = zelvora::ReadSpreadsheetNumber(cell, mark);
    if (!n.failure.empty() || n.empty) continue;
    const zelvora::SpreadsheetNumber again =
        zelvora::ReadSpreadsheetNumber(zelvora::NumberInForm(n.value, mark), mark);
    if (!again.failure.empty() || again.value != n.value) std::abort();
    if (zelvora::SumOfPlainNumbers({n.plain}) != n.value) std::abort();
  }
  return 0;
}
