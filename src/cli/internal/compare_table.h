// Calculations side by side: the 26 inputs and the 26 results, one column per calculation headed
// by its title, values in the form's pictures; rows whose shown values differ are marked, and for
// two calculations a last column holds the difference (second minus first).
#pragma once

#include <string>
#include <vector>

#include "cli/internal/table_columns.h"

namespace zelvora {

constexpr std::size_t kCompareColumnWidth = 17;

// How differing rows are marked: in bold (for a terminal) or by a "*" at the end.
enum class DifferenceMark { kAsterisk, kBold };

// The whole comparison as UTF-8 lines, each ending with LF.
std::string FormatComparison(const std::vector<TableRow>& rows, DifferenceMark mark);

// Words of a UTF-8 text on lines of at most width characters; a longer word is cut.
std::vector<std::string> WrapText(const std::string& utf8, std::size_t width);

}  // namespace zelvora
