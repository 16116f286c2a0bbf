// "zelvora table": one row per calculation file, the files of a folder loaded ahead on other
// threads (CalculationLoader), with --set changes applied after loading.
#include "cli/table_command.h"

#include <fcntl.h>
#include <unistd.h>

#include <optional>

#include "base/messages.h"
#include "base/program_end.h"
#include "cli/help_texts.h"
#include "cli/internal/calc_loader.h"
#include "cli/internal/calc_sources.h"
#include "cli/internal/command_runs.h"
#include "cli/internal/item_names.h"
#include "cli/internal/option_table.h"
#include "cli/table_changes.h"
#include "files/calc_file_names.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

// A folder open for opening its files by name (-1 where it cannot be opened: then by path).
struct FolderDescriptor {
  int fd;
  explicit FolderDescriptor(const std::string& path)
      : fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~FolderDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  FolderDescriptor(const FolderDescriptor&) = delete;
  FolderDescriptor& operator=(const FolderDescriptor&) = delete;
};

// The changes applied to a loaded calculation: "", or the failure with "#" for the file's name.
std::string Changed(Calculation& calc, const std::vector<InputChange>& changes) {
  if (changes.empty()) return "";
  try {
    if (const std::string refusal = ApplyInputChanges(calc, changes); !refusal.empty()) {
      return "#: " + refusal;
    }
  } catch (const PlatformFailure& platform) {
    return "#: " + FailureText(platform);
  }
  return "";
}

// The table's planning options (--set, --sum, --columns, --details) into options and changes;
// the usage error, or "".
std::string PlanningTableOptions(const ParsedCommand& parsed, TableOptions& options,
                                 std::vector<InputChange>& changes) {
  options.sum = parsed.Flag("--sum");
  options.details = parsed.Flag("--details");
  const std::string list = parsed.Text("--columns");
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

// A path of the command line: a file, or a folder with its calculation files listed (or the
// failure that listing it met).
struct TableSource {
  bool folder = false;
  std::optional<CalculationFileNames> names;
  std::string failure;
};

// Every folder listed before the first row, so that the aligned table knows how wide its file
// column is; a folder that cannot be listed is named in its turn.
std::vector<TableSource> ListSources(const std::vector<std::string>& paths,
                                     const TableOptions& options, TableWriter& table) {
  std::vector<TableSource> sources(paths.size());
  for (std::size_t p = 0; p < paths.size(); ++p) {
    TableSource& source = sources[p];
    std::error_code ec;
    source.folder = fs::is_directory(paths[p], ec);
    if (!source.folder) {
      table.WidenFileColumn(paths[p]);
      continue;
    }
    try {
      source.names.emplace(paths[p]);
    } catch (const PlatformFailure& failure) {
      source.failure = std::string(kFileUnreadable) + " (" + FailureText(failure) + ")";
      continue;
    }
    if (options.format != TableFormat::kText || source.names->size() == 0) continue;
    const std::string folder = (fs::path(paths[p]) / "").string();
    for (std::size_t i = 0; i < source.names->size(); ++i) {
      table.WidenFileColumn(folder + std::string((*source.names)[i]));
    }
  }
  return sources;
}

// What the rows written so far came to.
struct TableProgress {
  bool failed = false;
  bool any = false;
  bool outputFailed = false;
};

// The rows of a listed folder: the files are loaded and their rows formatted ahead on other
// threads, and written here in their order; opened by their names in the folder, which is
// looked up once.
void WriteFolderRows(const std::string& path, const CalculationFileNames& names,
                     const std::vector<InputChange>& changes, TableWriter& table,
                     CommandStreams& io, TableProgress& progress) {
  const FolderDescriptor folder(path);
  const fs::path folderPath(path);
  CalculationLoader loader([&](std::size_t i) { return folderPath / names[i]; }, names.size(),
                           [&](LoadedFile& loaded) {
                             loaded.row.clear();
                             if (loaded.failure.empty())
                               loaded.failure = Changed(loaded.calc, changes);
                             if (!loaded.failure.empty()) return;
                             table.FormatRow(loaded.file.native(), loaded.calc, loaded.row);
                           },
                           folder.fd);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const LoadedFile& loaded = loader.Next();
    if (loaded.failure.empty()) {
      table.CountInSum(loaded.calc);
      table.AddRow(loaded.row);
      progress.any = true;
    } else {
      NameFailure(io, loaded.file.string(), loaded.failure);
      progress.failed = true;
    }
    if (!table.Good()) {
      progress.outputFailed = true;
      return;
    }
  }
}

}  // namespace

int RunTable(const std::vector<std::string>& paths, const TableOptions& options, CommandStreams& io,
             const std::vector<InputChange>& changes) {
  TableWriter table(options, io.out);
  std::vector<TableSource> sources = ListSources(paths, options, table);
  Calculation calc;
  TableProgress progress;
  for (std::size_t p = 0; p < paths.size(); ++p) {
    const std::string& path = paths[p];
    TableSource& source = sources[p];
    if (!source.folder) {
      std::string failure = LoadCalculationAsForm(path, calc);
      if (failure.empty()) failure = Changed(calc, changes);
      if (failure.empty()) {
        table.Add(path, calc);
        progress.any = true;
      } else {
        NameFailure(io, path, failure);
        progress.failed = true;
      }
      continue;
    }
    if (!source.names) {
      NameFailure(io, path, source.failure);
      progress.failed = true;
      continue;
    }
    if (source.names->size() == 0) {
      NameFailure(io, path, "#: " + std::string(kNoMatchingNames));
      progress.failed = true;
    }
    WriteFolderRows(path, *source.names, changes, table, io, progress);
    if (progress.outputFailed) return OutputFailed(io);
    source.names.reset();  // its list is no longer needed
  }

  // Without a single calculation there is no table, not even its header.
  if (!progress.any) return kExitFileFailed;
  if (!table.Finish()) return OutputFailed(io);
  return progress.failed ? kExitFileFailed : kExitDone;
}

int RunTableCommand(const ParsedCommand& parsed, CommandStreams& io, bool german) {
  TableOptions options;
  options.german = parsed.Flag("--german");
  options.format = FormatOf(parsed);
  std::vector<InputChange> changes;
  if (const std::string failure = PlanningTableOptions(parsed, options, changes);
      !failure.empty()) {
    io.err << "zelvora: " << failure << "\n" << HelpHint("table", german);
    return kExitUsage;
  }
  return RunTable(parsed.Texts("PATH"), options, io, changes);
}

}  // namespace zelvora
