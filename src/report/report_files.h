// The two report files on disk: creating, writing and reading text lines with CR LF line ends.
// Every failure throws a PlatformFailure with its failure number.
#pragma once

#include <filesystem>
#include <string>

#include "report/report_lines.h"

namespace zelvora {

inline const std::string kReportFileName = "TOMPRENA.DRK";
inline const std::string kWindowsTextFileName = "TOMPRENA.TXT";

// One report file being written. Creating it replaces an existing file, except one that is
// read-only: that is left alone and refused with failure 70 (permission denied). A file that was
// created but not finished (a write failed, say) is removed again when the writer goes away, so
// that no incomplete report is left behind.
class ReportFileWriter {
 public:
  ReportFileWriter(const std::filesystem::path& dir, const std::string& name);
  ~ReportFileWriter();
  ReportFileWriter(const ReportFileWriter&) = delete;
  ReportFileWriter& operator=(const ReportFileWriter&) = delete;

  // Writes each line followed by CR LF.
  void WriteLines(const ReportLines& lines);
  // Closes the file; from then on it stays.
  void Finish();

 private:
  [[noreturn]] void Fail(int err, const std::string& doing);
  std::filesystem::path path_;
  std::string name_;
  int fd_ = -1;
  bool finished_ = false;
};

// The lines of a text file: a line ends at CR, and an LF right after it belongs to the line end.
ReportLines ReadReportLines(const std::filesystem::path& dir, const std::string& name);

// Splits text into lines by the rule above (no line after a final line end).
ReportLines SplitReportLines(const std::string& bytes);

}  // namespace zelvora
