// "TOMPRENA.PDF": the report for printing and mailing, written beside "TOMPRENA.DRK" and
// "TOMPRENA.TXT". No screen is needed: the command line writes it the same way as F8.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/program_end.h"
#include "console/console.h"
#include "files/replace_files.h"
#include "model/calculation.h"
#include "pdf/report_pdf.h"
#include "report/report_lines.h"

namespace zelvora {

inline const std::string kReportPdfFileName = "TOMPRENA.PDF";
// Where an old print goes when the new one cannot be made.
inline const std::string kOldReportPdfFileName = "TOMPRALT.PDF";

// The graph page of the printed report: the graph of F7 in totals over the retail price when the
// data check allows it, else over the copies sold; none when neither can be drawn. GraphSetting
// decides the point step and the hatching as on the screen. calc is not changed.
std::optional<GraphPicture> ReportGraph(const Calculation& calc, double graphSetting);

// The date as "TT.MM.JJJJ".
std::string ReportDate(const LocalTime& now);

// The document for report lines already built from calc.
ReportPdfContent ReportPdf(const ReportLines& lines, const Calculation& calc, const LocalTime& now,
                           double graphSetting);

// dir/TOMPRENA.PDF for report lines already built from calc, to be written in one group with
// the other report files (ReplaceFiles). Throws a PlatformFailure when the font is missing.
NewFileContent ReportPdfFile(const std::filesystem::path& dir, const ReportLines& lines,
                             const Calculation& calc, const LocalTime& now, double graphSetting);

// Builds the report of calc at the time now and writes dir/TOMPRENA.PDF through ReplaceFile;
// calc is not changed. Throws a PlatformFailure; an old file then stays as it was.
void WriteReportPdf(const std::filesystem::path& dir, const Calculation& calc, const LocalTime& now,
                    double graphSetting = 1);

// What became of the print written after the report files.
struct PrintOutcome {
  std::optional<PlatformFailure> failure;  // none: TOMPRENA.PDF was written
  enum class OldPrint {
    kNone,       // no old print (or something that is no print stays at its name)
    kKeptApart,  // the old print is now TOMPRALT.PDF
    kStale,      // the old print could not be moved and stays beside the new report
  } oldPrint = OldPrint::kNone;
};

// Writes dir/TOMPRENA.PDF for report lines already built from calc, after the report files.
// When it cannot be made, an old TOMPRENA.PDF (a regular file), which belongs to an earlier
// report, is renamed to TOMPRALT.PDF (replacing an older one there), so that no print stands
// beside a report it does not match.
PrintOutcome WritePrintBesideReport(const std::filesystem::path& dir, const ReportLines& lines,
                                    const Calculation& calc, const LocalTime& now,
                                    double graphSetting);

}  // namespace zelvora
