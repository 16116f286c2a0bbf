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
#include "report/screens/export_windows_text.h"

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

// The report and its Windows copy, replaced together only when both are complete; then the
// print. The print comes beside the pair: when it cannot be made, the report and its copy are
// still written, and the old print stays as it was.
void WriteReport(App& app) {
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
  const NewFileContent print = ReportPdfFile(app.dir, lines, app.calc, now, app.GraphSetting);
  ReplaceFile(print.file, print.bytes);
}

}  // namespace

void PrintReport(App& app) {
  const Calculation calcBefore = app.calc;
  const Engine engineBefore = app.engine;
  try {
    WriteReport(app);
    ExportWindowsText(app);
  } catch (const PlatformFailure& failure) {
    app.calc = calcBefore;
    app.engine = engineBefore;
    ShowReportFailure(app, failure);
  }
}

}  // namespace zelvora
