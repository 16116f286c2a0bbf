// The two report files of F8 for a settled calculation, built in memory and written together.
#pragma once

#include <filesystem>
#include <string>

#include "model/calculation.h"

namespace zelvora {

// The bytes of "TOMPRENA.DRK" and "TOMPRENA.TXT", each line ending with CR LF.
struct ReportFileTexts {
  std::string drk;
  std::string txt;
};

// The report of calc as F8 writes it, with the range rules of the form's columns at each step
// where F8 redraws them; timeOfDay is the eight-character time of the title line.
ReportFileTexts BuildReportFileTexts(Calculation calc, const std::string& timeOfDay);

// Writes both files into dir, each first into a temporary file beside it and then renamed into
// place, so that a file is either the old one or the complete new one. Throws PlatformFailure,
// whose `where` is the path of the file that failed.
void WriteReportFileTexts(const std::filesystem::path& dir, const ReportFileTexts& texts);

}  // namespace zelvora
