/*
 * Tells the user that the text file was written, waits for a key and then redraws the form from a
 * new Compute.
 */
#include "report/screens/internal/export_windows_text.h"

#include "base/cp437.h"
#include "base/messages.h"
#include "form/columns.h"
#include "form/failure_notice.h"
#include "form/screen_layout.h"

namespace zelvora {

using L = ScreenLayout;

void ExportWindowsText(App& app, const std::string& printNote) {
  ServeClock(app);

  TextScreen& s = app.screen();
  ClearStatusLines(app);
  SelectTextColours(app);
  s.Locate(L::KeyBarRow1, L::LabelCol);
  s.ShowCursor(true);
  s.Print(Cp437(kWindowsTextWritten));
  // A note brings its own key wait, so just one of the two branches waits.
  if (printNote.empty()) {
    WaitKeyServingClock(app);
  } else {
    ShowFailureAndGoOn(app, printNote);
  }

  s.ShowCursor(false);
  DrawKeyBar(app);
  Compute(app.calc, app.engine);
  ShowInputColumn(app);
  ShowResultColumn(app);
}

}  // namespace zelvora
