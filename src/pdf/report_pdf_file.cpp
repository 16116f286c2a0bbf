/*
 * Turns a calculation and its report lines into the PDF print and puts it on disk. ReportPdf
 * gathers lines, title, date and graph, ReportPdfFile renders them in memory, and the two writing
 * functions hand the finished bytes to ReplaceFile. WriteReportPdf builds the report itself and
 * lets failures through; WritePrintBesideReport takes lines already built, reports a
 * PlatformFailure in its result and moves an outdated print aside.
 */
#include "pdf/report_pdf_file.h"

#include <sys/stat.h>

#include <cstdio>

#include "calc/pictures.h"
#include "graph/graph_data_check.h"
#include "graph/graph_drawing.h"
#include "report/report_build.h"

namespace zelvora {

std::optional<GraphPicture> ReportGraph(const Calculation& calc, double graphSetting) {
  // Computing and clamping change the calculation, so they work on a copy.
  Calculation work = calc;
  Engine engine;
  Compute(work, engine);
  // The graph is chosen and drawn from the results as the form shows them, as F7 does.
  ClampResultValues(work);
  const GraphDataCheck check = CheckGraphData(work, false);
  if (check.PriceGraphLacking && check.QuantityGraphLacking) return std::nullopt;
  // The second field is 0 for the graph over the price and 1 when the data for that one is
  // lacking.
  const GraphChoice choice{false, check.PriceGraphLacking ? 1 : 0, false};
  const GraphRange range = ComputeGraphRange(work, engine, choice);
  if (!GraphRangeUsable(range)) return std::nullopt;
  PictureRecorder recorder;
  DrawGraphOn(recorder, work, engine, choice, graphSetting, range);
  return recorder.Picture();
}

std::string ReportDate(const LocalTime& now) {
  // The remainders bound the digits: even negative fields give at most 13 characters, which fit
  // with the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", now.day % 100, now.month % 100,
                now.year % 10000);
  return text;
}

ReportPdfContent ReportPdf(const ReportLines& lines, const Calculation& calc, const LocalTime& now,
                           double graphSetting) {
  ReportPdfContent content;
  content.lines = lines;
  content.title = calc.TitleLine;
  content.date = ReportDate(now);
  content.graph = ReportGraph(calc, graphSetting);
  return content;
}

NewFileContent ReportPdfFile(const std::filesystem::path& dir, const ReportLines& lines,
                             const Calculation& calc, const LocalTime& now, double graphSetting) {
  return {dir / kReportPdfFileName, RenderReportPdf(ReportPdf(lines, calc, now, graphSetting))};
}

void WriteReportPdf(const std::filesystem::path& dir, const Calculation& calc, const LocalTime& now,
                    double graphSetting) {
  // The report is built from a copy, and that same copy then supplies the title and graph.
  Calculation work = calc;
  Engine engine;
  const ReportLines lines =
      BuildReport(work, engine, ReportTimeOfDay(now.hour, now.minute, now.second), {});
  // Rendering ends before the disk is touched, so a failure in it leaves an old file alone.
  const NewFileContent pdf = ReportPdfFile(dir, lines, work, now, graphSetting);
  ReplaceFile(pdf.file, pdf.bytes);
}

PrintOutcome WritePrintBesideReport(const std::filesystem::path& dir, const ReportLines& lines,
                                    const Calculation& calc, const LocalTime& now,
                                    double graphSetting) {
  PrintOutcome outcome;
  try {
    const NewFileContent pdf = ReportPdfFile(dir, lines, calc, now, graphSetting);
    ReplaceFile(pdf.file, pdf.bytes);
    return outcome;
  } catch (const PlatformFailure& failure) {
    // Other exception types are not caught and reach the caller.
    outcome.failure = failure;
  }
  // The old print belongs to an earlier report: it is kept apart under another name. A folder,
  // pipe or device in its place is no print and stays.
  const std::filesystem::path old = dir / kReportPdfFileName;
  struct stat info {};
  // lstat does not follow links, so a symbolic link counts as no regular file and stays, too. With
  // nothing at that name, oldPrint remains kNone.
  if (::lstat(old.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return outcome;
  outcome.oldPrint = ::rename(old.c_str(), (dir / kOldReportPdfFileName).c_str()) == 0
                         ? PrintOutcome::OldPrint::kKeptApart
                         : PrintOutcome::OldPrint::kStale;
  return outcome;
}

}  // namespace zelvora
