// "zelvora report": TOMPRENA.DRK, TOMPRENA.TXT and TOMPRENA.PDF for one calculation file, as F8
// writes them.
#include "cli/report_command.h"

#include <ctime>

#include "base/messages.h"
#include "base/program_end.h"
#include "cli/internal/calc_sources.h"
#include "cli/internal/command_runs.h"
#include "cli/internal/option_table.h"
#include "cli/internal/report_output.h"
#include "files/replace_files.h"
#include "pdf/report_pdf_file.h"
#include "report/report_files.h"
#include "report/report_lines.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

LocalTime LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace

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

int RunReportCommand(const ParsedCommand& parsed, CommandStreams& io, bool /*german*/) {
  return RunReport(parsed.Text("FILE"), parsed.Text("--out"), parsed.Number("--setting"), io);
}

}  // namespace zelvora
