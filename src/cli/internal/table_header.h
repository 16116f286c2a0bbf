// The header row of an imported table: which column each cell names, matched as --columns
// matches names (case, dots and blanks ignored, but the whole name), and why the header cannot
// be read: a column that is missing (named with the header cell that was most likely meant for
// it) or named twice. Cells that name no known column are left out and noted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelvora {

struct ImportColumn {
  enum class Kind { kIgnored, kFile, kTitle, kInput, kResult, kDetailLabel, kDetailValue };
  Kind kind = Kind::kIgnored;
  int index = 0;  // the input or result from 0, the detail item from 1
};

// The known column a name stands for (UTF-8; kIgnored for none).
ImportColumn ColumnOfHeaderName(std::string_view name);

struct TableHeader {
  std::vector<ImportColumn> columns;  // for each cell of the header row
  bool details = false;               // the table has the detail columns
  // Why the table cannot be read (German, UTF-8); none when it can.
  std::vector<std::string> failures;
  // The cells that name no known column and are left out (German, UTF-8).
  std::vector<std::string> notes;
};

// The header of a table with these cells. Required are the file, the title and every input;
// the detail columns all or none; the results may be there or not.
TableHeader ReadTableHeader(const std::vector<std::string>& cells);

// The known name (as the table heads its columns) nearest to a name that is none of them:
// the one fewest edits away, or "" when every known name is far from it.
std::string NearestColumnName(std::string_view name);

}  // namespace zelvora
