#include "cli/internal/command_runs.h"

#include "cli/help_texts.h"
#include "cli/internal/option_table.h"

namespace zelvora {
namespace {

char Capital(const std::string& answer) {
  const char c = answer.empty() ? ' ' : answer[0];
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

int RunTableCommand(const ParsedCommand& parsed, CommandStreams& io, bool german) {
  TableOptions options;
  options.german = parsed.Flag("--german");
  options.format = parsed.Flag("--json")                             ? TableFormat::kJson
                   : parsed.Flag("--tsv")                            ? TableFormat::kTsv
                   : parsed.Flag("--csv") || parsed.Flag("--german") ? TableFormat::kCsv
                                                                     : TableFormat::kText;
  std::vector<InputChange> changes;
  if (const std::string failure = PlanningTableOptions(parsed, options, changes);
      !failure.empty()) {
    io.err << "zelvora: " << failure << "\n" << HelpHint("table", german);
    return kExitUsage;
  }
  return RunTable(parsed.Texts("PATH"), options, io, changes);
}

int RunCompareCommand(const ParsedCommand& parsed, CommandStreams& io, bool german) {
  const std::vector<std::string> files = parsed.Texts("FILE");
  if (files.size() < 2) {
    io.err << (german ? "zelvora: compare braucht mindestens zwei Dateien\n"
                      : "zelvora: compare needs at least two files\n")
           << HelpHint("compare", german);
    return kExitUsage;
  }
  return RunCompare(files, io);
}

int RunReportCommand(const ParsedCommand& parsed, CommandStreams& io, bool /*german*/) {
  return RunReport(parsed.Text("FILE"), parsed.Text("--out"), parsed.Number("--setting"), io);
}

int RunGraphCommand(const ParsedCommand& parsed, CommandStreams& io, bool /*german*/) {
  const GraphChoice choice{parsed.Flag("--db"), Capital(parsed.Text("--axis")) == 'V' ? 1 : 0,
                           Capital(parsed.Text("--scale")) == 'S'};
  return RunGraph(parsed.Text("FILE"), choice, parsed.Number("--setting"), parsed.Text("--out"),
                  io);
}

}  // namespace zelvora
