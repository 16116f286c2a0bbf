// The report for Windows word processors: the seven German letters in the Windows character set
// and a page break after every 58 report lines. Pure text functions.
#pragma once

#include <string>

#include "report/report_lines.h"

namespace zelvora {

constexpr int ReportPageLines = 58;
// The line that breaks a page: the form feed character alone.
inline const std::string kFormFeedLine = "\f";

// Converts Ä Ö Ü ä ö ü ß from code page 437 to Windows-1252 in place; every other byte stays.
void ToWindowsLetters(std::string& line);

// The lines of "TOMPRENA.TXT" for the report lines: an empty first line, then every report line
// converted, with a form feed line after every 58 report lines except after the last one.
ReportLines WindowsTextLines(const ReportLines& report);

}  // namespace zelvora
