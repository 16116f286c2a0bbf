#include "cli/commands.h"

#include <ctime>
#include <optional>

#include "base/messages.h"
#include "base/program_end.h"
#include "cli/internal/calc_loader.h"
#include "cli/internal/calc_sources.h"
#include "cli/internal/compare_table.h"
#include "cli/internal/display_text.h"
#include "cli/internal/graph_output.h"
#include "cli/internal/report_output.h"
#include "files/calc_file_names.h"
#include "files/replace_files.h"
#include "pdf/report_pdf_file.h"
#include "report/report_files.h"
#include "report/report_lines.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

// A message of the program with the file's name in the place of its "#".
void NameFailure(CommandStreams& io, const std::string& file, std::string_view message) {
  io.err << "zelvora: " << Fill(message, DisplayFileName(file)) << "\n";
}

// The message of a file that cannot be written.
constexpr std::string_view kNotWritten = "# kann nicht geschrieben werden";

// Loads one file for a row; false (and the file named) when it fails.
bool AddRow(const std::string& file, std::vector<TableRow>& rows, CommandStreams& io) {
  LoadedCalculation loaded = LoadCalculationAsForm(file);
  if (!loaded.calc) {
    NameFailure(io, file, loaded.failure);
    return false;
  }
  rows.push_back({DisplayFileName(file), std::move(*loaded.calc)});
  return true;
}

int OutputFailed(CommandStreams& io) {
  io.err << "zelvora: Ausgabe kann nicht geschrieben werden\n";
  return kExitFileFailed;
}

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

LocalTime LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace

int Emit(CommandStreams& io, const std::string& text, bool failed) {
  io.out << text;
  io.out.flush();
  if (!io.out) return OutputFailed(io);
  return failed ? kExitFileFailed : kExitDone;
}

bool FolderMissing(CommandStreams& io, const fs::path& dir) {
  std::error_code ec;
  if (fs::is_directory(dir.empty() ? fs::path(".") : dir, ec)) return false;
  const bool exists = fs::exists(dir, ec);
  NameFailure(io, dir.string(), exists ? "# ist kein Ordner" : "Ordner # nicht gefunden");
  return true;
}

int RunTable(const std::vector<std::string>& paths, const TableOptions& options, CommandStreams& io,
             const std::vector<InputChange>& changes) {
  TableWriter table(options, io.out);
  Calculation calc;
  bool failed = false;
  bool any = false;
  for (const std::string& path : paths) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) {
      std::string failure = LoadCalculationAsForm(path, calc);
      if (failure.empty()) failure = Changed(calc, changes);
      if (failure.empty()) {
        table.Add(path, calc);
        any = true;
      } else {
        NameFailure(io, path, failure);
        failed = true;
      }
      continue;
    }
    std::optional<CalculationFileNames> files;
    try {
      files.emplace(path);
    } catch (const PlatformFailure& failure) {
      NameFailure(io, path, std::string(kFileUnreadable) + " (" + FailureText(failure) + ")");
      failed = true;
      continue;
    }
    if (files->size() == 0) {
      NameFailure(io, path, "#: " + std::string(kNoMatchingNames));
      failed = true;
    }
    // The files are loaded and their rows formatted ahead on other threads, and written here
    // in their order.
    const CalculationFileNames& names = *files;
    CalculationLoader loader([&](std::size_t i) { return fs::path(path) / names[i]; }, names.size(),
                             [&](LoadedFile& loaded) {
                               loaded.row.clear();
                               if (loaded.failure.empty()) {
                                 loaded.failure = Changed(loaded.calc, changes);
                               }
                               if (!loaded.failure.empty()) return;
                               table.FormatRow(loaded.file.string(), loaded.calc, loaded.row);
                             });
    for (std::size_t i = 0; i < names.size(); ++i) {
      const LoadedFile& loaded = loader.Next();
      if (loaded.failure.empty()) {
        table.CountInSum(loaded.calc);
        table.AddRow(loaded.row);
        any = true;
      } else {
        NameFailure(io, loaded.file.string(), loaded.failure);
        failed = true;
      }
      if (!table.Good()) return OutputFailed(io);
    }
  }

  // Without a single calculation there is no table, not even its header.
  if (!any) return kExitFileFailed;
  if (!table.Finish()) return OutputFailed(io);
  return failed ? kExitFileFailed : kExitDone;
}

int RunCompare(const std::vector<std::string>& files, CommandStreams& io) {
  std::vector<TableRow> rows;
  bool failed = false;
  for (const std::string& file : files) failed |= !AddRow(file, rows, io);
  if (rows.empty()) return kExitFileFailed;
  const DifferenceMark mark = io.outIsTerminal ? DifferenceMark::kBold : DifferenceMark::kAsterisk;
  return Emit(io, FormatComparison(rows, mark), failed);
}

int RunReport(const std::string& file, const fs::path& outDir, int graphSetting,
              CommandStreams& io) {
  if (FolderMissing(io, outDir)) return kExitFileFailed;
  LoadedCalculation loaded = LoadCalculationAsForm(file);
  if (!loaded.calc) {
    NameFailure(io, file, loaded.failure);
    return kExitFileFailed;
  }
  const LocalTime now = LocalTimeNow();
  const ReportLines lines =
      BuildReportAsF8(*loaded.calc, ReportTimeOfDay(now.hour, now.minute, now.second));
  // As F8: the report and its Windows copy together, then the print beside them.
  const std::vector<NewFileContent> files = ReportFileContents(outDir, lines);
  try {
    ReplaceFiles(files);
  } catch (const PlatformFailure& failure) {
    // The failure names the file by its name: the report file of that name.
    fs::path failed = files.front().file;
    for (const NewFileContent& f : files) {
      if (failure.where.ends_with(" " + f.file.filename().string())) failed = f.file;
    }
    NameFailure(io, failed.string(), std::string(kNotWritten) + " (" + FailureText(failure) + ")");
    return kExitFileFailed;
  }
  const PrintOutcome print = WritePrintBesideReport(outDir, lines, *loaded.calc, now, graphSetting);
  if (print.failure) {
    NameFailure(io, (outDir / kReportPdfFileName).string(),
                std::string(kNotWritten) + " (" + FailureText(*print.failure) + ")");
    return kExitFileFailed;
  }
  return kExitDone;
}

int RunGraph(const std::string& file, const GraphChoice& choice, int graphSetting,
             const fs::path& png, CommandStreams& io) {
  if (FolderMissing(io, png.parent_path())) return kExitFileFailed;
  LoadedCalculation loaded = LoadCalculationAsForm(file);
  if (!loaded.calc) {
    NameFailure(io, file, loaded.failure);
    return kExitFileFailed;
  }
  const GraphPng picture = DrawGraphPng(std::move(*loaded.calc), choice, graphSetting);
  if (!picture.lacking.empty()) {
    std::string message = picture.lacking;
    message.erase(message.find_last_not_of(' ') + 1);
    NameFailure(io, file, "#: " + message);
    return kExitFileFailed;
  }
  try {
    ReplaceFile(png, picture.png);
  } catch (const PlatformFailure& failure) {
    NameFailure(io, png.string(), std::string(kNotWritten) + " (" + FailureText(failure) + ")");
    return kExitFileFailed;
  }
  return kExitDone;
}

}  // namespace zelvora
