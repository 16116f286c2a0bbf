/*
 * Turns report lines into the bytes of the report file and its Windows copy, and file bytes back
 * into lines. Both files are built in memory first and go to ReplaceFiles in a single call.
 */
#include "report/report_files.h"

#include "files/text_file.h"
#include "report/internal/windows_text.h"

namespace zelvora {

// The last line gets its CR LF too: "A" and an empty line give "A\r\n\r\n", and no lines give no
// bytes.
std::string ReportFileBytes(const ReportLines& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

std::vector<NewFileContent> ReportFileContents(const std::filesystem::path& dir,
                                               const ReportLines& report) {
  std::string drk = ReportFileBytes(report);
  // The Windows copy is made from the lines as they read back from the report file.
  std::string txt = ReportFileBytes(WindowsTextLines(SplitReportLines(drk)));
  // drk is given up here, so the Windows text must be derived from it before.
  return {{dir / kReportFileName, std::move(drk)}, {dir / kWindowsTextFileName, std::move(txt)}};
}

void WriteReportFiles(const std::filesystem::path& dir, const ReportLines& report) {
  ReplaceFiles(ReportFileContents(dir, report));
}

ReportLines SplitReportLines(const std::string& bytes) {
  return SplitTextLines(bytes, false);
}

ReportLines ReadReportLines(const std::filesystem::path& dir, const std::string& name) {
  return SplitReportLines(ReadWholeFile(dir / name, name));
}

}  // namespace zelvora
