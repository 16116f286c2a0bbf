#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "cli/grid_command.h"
#include "cli/help_texts.h"
#include "cli/import_command.h"
#include "cli/item_names.h"

namespace zelvora {
namespace {

// CLI11 asks this for every help text; the texts are written by hand, in German or English.
class HelpFormatter : public CLI::FormatterBase {
 public:
  explicit HelpFormatter(bool german) : german_(german) {}
  std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
    return HelpText(app->get_name(), german_);
  }

 private:
  bool german_;
};

char Capital(const std::string& answer) {
  const char c = answer.empty() ? ' ' : answer[0];
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

struct Arguments {
  std::vector<std::string> paths;
  bool csv = false, tsv = false, json = false, german = false;
  std::string reportFile;
  std::string reportOut = ".";
  int reportSetting = 1;
  std::string graphFile;
  std::string axis, scale;
  bool db = false;
  int setting = 1;
  std::string png;
  std::vector<std::string> changes;
  std::string columns;
  bool sum = false, details = false;
  GridArguments grid;
  std::string importTable, importOut;
  bool force = false;
};

// The columns of "--columns NAME,NAME,...", or the usage error.
std::string ParseColumns(const std::string& list, std::vector<int>& columns) {
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const NameMatch match = ColumnNamed(list.substr(start, comma - start));
    if (match.index < 0) return "--columns: " + match.failure;
    columns.push_back(match.index);
    start = comma + 1;
  }
  return "";
}

TableOptions TableOptionsOf(const Arguments& a) {
  TableOptions options;
  options.german = a.german;
  options.format = a.json              ? TableFormat::kJson
                   : a.tsv             ? TableFormat::kTsv
                   : a.csv || a.german ? TableFormat::kCsv
                                       : TableFormat::kText;
  return options;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, CommandStreams& io, bool german) {
  CLI::App app("", "zelvora");
  app.formatter(std::make_shared<HelpFormatter>(german));
  app.set_help_flag("-h,--help");
  app.set_version_flag("-V,--version", std::string("zelvora ") + ZELVORA_VERSION);
  app.require_subcommand(1);

  Arguments a;
  CLI::App* table = app.add_subcommand("table");
  CLI::Option* csv = table->add_flag("--csv", a.csv);
  CLI::Option* tsv = table->add_flag("--tsv", a.tsv)->excludes(csv);
  CLI::Option* json = table->add_flag("--json", a.json)->excludes(csv)->excludes(tsv);
  table->add_flag("--german", a.german)->excludes(json);
  table->add_option("--set", a.changes)->allow_extra_args(false);
  table->add_flag("--sum", a.sum);
  table->add_option("--columns", a.columns)->excludes(json);
  table->add_flag("--details", a.details);
  table->add_option("PATH", a.paths)->required();

  CLI::App* grid = app.add_subcommand("grid");
  grid->add_option("FILE", a.grid.file)->required();
  grid->add_option("--rows", a.grid.rows)->required();
  grid->add_option("--cols", a.grid.cols)->required();
  grid->add_option("--show", a.grid.show);
  CLI::Option* gridCsv = grid->add_flag("--csv", a.csv);
  CLI::Option* gridTsv = grid->add_flag("--tsv", a.tsv)->excludes(gridCsv);
  CLI::Option* gridJson = grid->add_flag("--json", a.json)->excludes(gridCsv)->excludes(gridTsv);
  grid->add_flag("--german", a.german)->excludes(gridJson);
  grid->add_option("--png", a.grid.png)->excludes(gridCsv)->excludes(gridTsv)->excludes(gridJson);

  CLI::App* import = app.add_subcommand("import");
  import->add_option("TABLE", a.importTable)->required();
  import->add_option("--out", a.importOut)->required();
  import->add_flag("--force", a.force);

  CLI::App* compare = app.add_subcommand("compare");
  compare->add_option("FILE", a.paths)->required();

  CLI::App* report = app.add_subcommand("report");
  report->add_option("FILE", a.reportFile)->required();
  report->add_option("--out", a.reportOut);
  report->add_option("--setting", a.reportSetting)->check(CLI::Range(1, 9));

  CLI::App* graph = app.add_subcommand("graph");
  graph->add_option("FILE", a.graphFile)->required();
  graph->add_option("--axis", a.axis)
      ->required()
      ->check(CLI::IsMember({"L", "V"}, CLI::ignore_case));
  graph->add_option("--scale", a.scale)
      ->required()
      ->check(CLI::IsMember({"G", "S"}, CLI::ignore_case));
  graph->add_flag("--db", a.db);
  graph->add_option("--setting", a.setting)->check(CLI::Range(1, 9));
  graph->add_option("--out", a.png)->required();

  const auto usageError = [&](const std::string& message) {
    std::string command = "zelvora";
    for (const CLI::App* sub : app.get_subcommands()) command = sub->get_name();
    io.err << "zelvora: " << message << "\n" << HelpHint(command, german);
    return kExitUsage;
  };
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    io.out << app.help();
    return kExitDone;
  } catch (const CLI::CallForVersion& version) {
    io.out << version.what() << "\n";
    return kExitDone;
  } catch (const CLI::ParseError& e) {
    const bool unknownCommand = app.get_subcommands().empty() && argc > 1 && argv[1][0] != '-';
    if (unknownCommand) {
      return usageError((german ? "unbekannter Befehl " : "unknown command ") +
                        std::string(argv[1]));
    }
    return usageError(e.what());
  }

  if (table->parsed()) {
    TableOptions options = TableOptionsOf(a);
    options.sum = a.sum;
    options.details = a.details;
    if (!a.columns.empty()) {
      if (const std::string failure = ParseColumns(a.columns, options.columns); !failure.empty()) {
        return usageError(failure);
      }
    }
    std::vector<InputChange> changes;
    for (const std::string& text : a.changes) {
      const ParsedChange parsed = ParseInputChange(text);
      if (!parsed.failure.empty()) return usageError("--set: " + parsed.failure);
      changes.push_back(parsed.change);
    }
    return RunTable(a.paths, options, io, changes);
  }
  if (grid->parsed()) {
    a.grid.table = TableOptionsOf(a);
    const ParsedGrid parsed = ParseGridArguments(a.grid);
    if (!parsed.failure.empty()) return usageError(parsed.failure);
    return RunGrid(a.grid, io);
  }
  if (import->parsed()) {
    return RunImport(a.importTable, a.importOut, a.force, io.in ? *io.in : std::cin, io);
  }
  if (compare->parsed()) {
    if (a.paths.size() < 2) {
      return usageError(german ? "compare braucht mindestens zwei Dateien"
                               : "compare needs at least two files");
    }
    return RunCompare(a.paths, io);
  }
  if (report->parsed()) return RunReport(a.reportFile, a.reportOut, a.reportSetting, io);
  const GraphChoice choice{a.db, Capital(a.axis) == 'V' ? 1 : 0, Capital(a.scale) == 'S'};
  return RunGraph(a.graphFile, choice, a.setting, a.png, io);
}

}  // namespace zelvora
