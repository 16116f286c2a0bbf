#include "report/screens/print_report.h"

#include <string>

#include "base/cp437.h"
#include "base/messages.h"
#include "form/columns.h"
#include "form/failure_notice.h"
#include "form/screen_layout.h"
#include "pdf/report_pdf_file.h"
#include "report/report_build.h"
#include "report/report_files.h"
#include "report/screens/internal/export_windows_text.h"

namespace zelvora {
namespace {

// A report file that could not be made: the failure number on row 33 and one key. The
// calculation goes on as it was before F8.
void ShowReportFailure(App& app, const PlatformFailure& failure) {
  ClearStatusLines(app);
  ShowFailureAndGoOn(app, Cp437(Fill(kNoReport, std::to_string(failure.number))));
  DrawKeyBar(app);
  ShowInputColumn(app);
  ShowResultColumn(app);
}

// The row 33 note for a print that could not be made; empty when it was.
std::string PrintNote(const PrintOutcome& print) {
  if (!print.failure) return {};
  const std::string number = std::to_string(print.failure->number);
  switch (print.oldPrint) {
    case PrintOutcome::OldPrint::kKeptApart: return Cp437(Fill(kPrintNotWrittenOldApart, number));
    case PrintOutcome::OldPrint::kStale: return Cp437(Fill(kPrintNotWrittenOldStale, number));
    case PrintOutcome::OldPrint::kNone: break;
  }
  return Cp437(Fill(kPrintNotWritten, number));
}

// The report and its Windows copy, replaced together only when both are complete (a failure
// throws); then the print beside them, whose failure is returned as the note to show.
std::string WriteReport(App& app) {
  app.screen().ShowCursor(false);
  const LocalTime now = app.con.Now();
  ReportScreen screen;
  screen.showResults = [&app] {
    ShowResultColumn(app);
    ServeClock(app);
  };
  screen.unitCalculation = [&app] {
    UnitCalculation(app);
    ServeClock(app);
  };
  screen.showVariant = [&app] {
    ShowInputColumn(app);
    ShowResultColumn(app);
    ServeClock(app);
  };
  const ReportLines lines =
      BuildReport(app.calc, app.engine, ReportTimeOfDay(now.hour, now.minute, now.second), screen);
  ReplaceFiles(ReportFileContents(app.dir, lines));
  return PrintNote(WritePrintBesideReport(app.dir, lines, app.calc, now, app.GraphSetting));
}

}  // namespace

void PrintReport(App& app) {
  const Calculation calcBefore = app.calc;
  const Engine engineBefore = app.engine;
  std::string printNote;
  try {
    printNote = WriteReport(app);
  } catch (const PlatformFailure& failure) {
    app.calc = calcBefore;
    app.engine = engineBefore;
    ShowReportFailure(app, failure);
    return;
  }
  ExportWindowsText(app, printNote);
}

}  // namespace zelvora
