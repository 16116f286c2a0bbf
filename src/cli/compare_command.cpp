// "zelvora compare": several calculations side by side, the rows that differ marked.
#include "cli/compare_command.h"

#include "cli/help_texts.h"
#include "cli/internal/calc_sources.h"
#include "cli/internal/command_runs.h"
#include "cli/internal/compare_table.h"
#include "cli/internal/display_text.h"
#include "cli/internal/option_table.h"

namespace zelvora {
namespace {

// Loads one file for a column; false (and the file named) when it fails.
bool AddCompared(const std::string& file, std::vector<TableRow>& rows, CommandStreams& io) {
  // The file's name comes first in the failure message, so loaded.failure must hold a "#" only
  // where the name belongs.
  LoadedCalculation loaded = LoadCalculationAsForm(file);
  if (!loaded.calc) {
    NameFailure(io, file, loaded.failure);
    return false;
  }
  // Columns keep the order of the arguments, since files are loaded one after another and a failed
  // one adds no row.
  rows.push_back({DisplayFileName(file), std::move(*loaded.calc)});
  return true;
}

}  // namespace

int RunCompare(const std::vector<std::string>& files, CommandStreams& io) {
  std::vector<TableRow> rows;
  bool failed = false;
  // The |= does not cut the loop short: each file is tried and each failure is named.
  for (const std::string& file : files) failed |= !AddCompared(file, rows, io);
  // Without a column nothing is printed. If some files loaded, their table is still written, but
  // the status is 1.
  if (rows.empty()) return kExitFileFailed;
  const DifferenceMark mark = io.outIsTerminal ? DifferenceMark::kBold : DifferenceMark::kAsterisk;
  return Emit(io, FormatComparison(rows, mark), failed);
}

int RunCompareCommand(const ParsedCommand& parsed, CommandStreams& io, bool german) {
  const std::vector<std::string> files = parsed.Texts("FILE");
  // This counts names, not loaded files: two names of which one fails pass here.
  if (files.size() < 2) {
    io.err << (german ? "zelvora: compare braucht mindestens zwei Dateien\n"
                      : "zelvora: compare needs at least two files\n")
           << HelpHint("compare", german);
    return kExitUsage;
  }
  return RunCompare(files, io);
}

}  // namespace zelvora
