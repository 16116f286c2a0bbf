#include "report/screens/export_windows_text.h"

#include "form/columns.h"
#include "form/screen_layout.h"

namespace zelvora {

using L = ScreenLayout;

void ExportWindowsText(App& app) {
  ServeClock(app);

  TextScreen& s = app.screen();
  ClearStatusLines(app);
  SelectTextColours(app);
  s.Locate(L::KeyBarRow1, L::LabelCol);
  s.ShowCursor(true);
  s.Print("Windows-Drucktextdatei TOMPRENA.TXT wurde angelegt! ");
  WaitKeyServingClock(app);

  s.ShowCursor(false);
  DrawKeyBar(app);
  Compute(app.calc, app.engine);
  ShowInputColumn(app);
  ShowResultColumn(app);
}

}  // namespace zelvora
