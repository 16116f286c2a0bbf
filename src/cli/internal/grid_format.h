// The grid as text: aligned for the terminal (losses red, gains green, the first profitable
// cell of each row bold; without colours that cell ends with "*"), or CSV, TSV, the German
// spreadsheet form and JSON as the table writes them.
#pragma once

#include <string>

#include "cli/internal/grid.h"
#include "cli/internal/table_format.h"

namespace zelvora {

struct GridTextOptions {
  TableOptions table;
  bool colours = false;  // ANSI colours and bold, for a terminal
  std::string file;      // UTF-8, named in the JSON form
};

std::string FormatGrid(const Grid& grid, const GridTextOptions& options);

// The index of the first cell of row above 0, or the row's length when there is none.
std::size_t FirstProfitableColumn(const Grid& grid, std::size_t row);

}  // namespace zelvora
