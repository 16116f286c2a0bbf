/*
 * Turns parsed command lines into calls of the grid and import commands and into the settings of a
 * table. Faulty grid arguments end in a message and a usage hint on the error stream, while
 * PlanningTableOptions hands its message back to its caller.
 */
#include <iostream>

#include "cli/grid_command.h"
#include "cli/help_texts.h"
#include "cli/import_command.h"
#include "cli/internal/command_runs.h"
#include "cli/internal/item_names.h"
#include "cli/internal/option_table.h"

namespace zelvora {
namespace {

int UsageError(CommandStreams& io, const std::string& failure, std::string_view command,
               bool german) {
  io.err << "zelvora: " << failure << "\n" << HelpHint(command, german);
  return kExitUsage;
}

// The order settles conflicts: --json beats --tsv, which beats --csv. --german alone means CSV,
// but beside --json or --tsv it does not change the format.
TableFormat FormatOf(const ParsedCommand& parsed) {
  return parsed.Flag("--json")                             ? TableFormat::kJson
         : parsed.Flag("--tsv")                            ? TableFormat::kTsv
         : parsed.Flag("--csv") || parsed.Flag("--german") ? TableFormat::kCsv
                                                           : TableFormat::kText;
}

}  // namespace

std::string PlanningTableOptions(const ParsedCommand& parsed, TableOptions& options,
                                 std::vector<InputChange>& changes) {
  options.sum = parsed.Flag("--sum");
  options.details = parsed.Flag("--details");
  const std::string list = parsed.Text("--columns");
  // Each round takes the name up to the next comma or the end. "a,b" gives start 0, 2 and then 4,
  // past the size 3, which ends the loop; "a," still looks up an empty name after the comma.
  for (std::size_t start = 0; !list.empty() && start <= list.size();) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const NameMatch match = ColumnNamed(list.substr(start, comma - start));
    if (match.index < 0) return "--columns: " + match.failure;
    options.columns.push_back(match.index);
    start = comma + 1;
  }
  for (const std::string& text : parsed.Texts("--set")) {
    const ParsedChange change = ParseInputChange(text);
    if (!change.failure.empty()) return "--set: " + change.failure;
    changes.push_back(change.change);
  }
  return "";
}

int RunGridCommand(const ParsedCommand& parsed, CommandStreams& io, bool german) {
  GridArguments a;
  a.file = parsed.Text("FILE");
  a.rows = parsed.Text("--rows");
  a.cols = parsed.Text("--cols");
  a.show = parsed.Text("--show");
  a.table.format = FormatOf(parsed);
  a.table.german = parsed.Flag("--german");
  a.png = parsed.Text("--png");
  // The parsed grid is used for its failure alone; RunGrid gets the raw arguments.
  if (const ParsedGrid grid = ParseGridArguments(a); !grid.failure.empty()) {
    return UsageError(io, grid.failure, "grid", german);
  }
  return RunGrid(a, io);
}

int RunImportCommand(const ParsedCommand& parsed, CommandStreams& io, bool /*german*/) {
  return RunImport(parsed.Text("TABLE"), parsed.Text("--out"), parsed.Flag("--force"),
                   io.in ? *io.in : std::cin, io);
}

}  // namespace zelvora
