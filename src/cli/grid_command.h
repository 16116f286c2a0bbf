// "zelvora grid": one result of a calculation file over a range of two inputs.
#pragma once

#include <string>

#include "cli/command_streams.h"
#include "cli/internal/grid.h"
#include "cli/internal/table_format.h"

namespace zelvora {

struct GridArguments {
  std::string file;
  std::string rows;  // "INPUT=FROM..TO/STEP"
  std::string cols;
  std::string show = "Gewinn";
  TableOptions table;
  // The heat map's files, where given (none: the grid as text on standard output), and the PNG's
  // size in pixels ("WIDTHxHEIGHT"; empty: 1600x1131).
  std::string png, pdf, svg;
  std::string size;
};

// The request the arguments stand for, or the usage error (UTF-8, German).
struct ParsedGrid {
  GridRequest request;
  std::string failure;
};
ParsedGrid ParseGridArguments(const GridArguments& a);

// Exit status 2 for arguments that name no input or result, give no range, a range larger than
// 200 values or values the form would not admit; 1 for a file that cannot be read or whose
// detail sums replace a chosen input.
int RunGrid(const GridArguments& a, CommandStreams& io);

}  // namespace zelvora
