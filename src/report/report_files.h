// The report files on disk: "TOMPRENA.DRK" with the report lines and its Windows copy
// "TOMPRENA.TXT", both with CR LF line ends, written together so that a failure leaves the old
// pair as it was; and reading text lines back. Every failure throws a PlatformFailure with its
// failure number.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "files/replace_files.h"
#include "report/report_lines.h"

namespace zelvora {

inline const std::string kReportFileName = "TOMPRENA.DRK";
inline const std::string kWindowsTextFileName = "TOMPRENA.TXT";

// Each line followed by CR LF.
std::string ReportFileBytes(const ReportLines& lines);

// The files F8 writes for the report: "TOMPRENA.DRK", then "TOMPRENA.TXT", the Windows text of
// the report as "TOMPRENA.DRK" holds it. More files of the same report may be added to the group.
std::vector<NewFileContent> ReportFileContents(const std::filesystem::path& dir,
                                               const ReportLines& report);

// Writes the report files with ReplaceFiles: every file is complete before any old one is
// replaced; a read-only file fails with 70, a directory, pipe or device in a file's place with
// 75, and a link in its place is replaced, never written through.
void WriteReportFiles(const std::filesystem::path& dir, const ReportLines& report);

// The lines of a text file: a line ends at CR, and an LF right after it belongs to the line end.
ReportLines ReadReportLines(const std::filesystem::path& dir, const std::string& name);

// Splits text into lines by the rule above (no line after a final line end).
ReportLines SplitReportLines(const std::string& bytes);

}  // namespace zelvora
