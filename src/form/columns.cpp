// The two value columns of the main form and the per-copy view. Both columns write in the colour
// in force, each value at its field with the cursor hidden; the range rules store the cleared
// values back.
#include "form/columns.h"

#include "calc/pictures.h"
#include "form/screen_layout.h"

namespace zelvora {

void ShowInputColumn(App& app) {
  TextScreen& s = app.screen();
  for (int k = 0; k < kInputCount; ++k) {
    s.Locate(ScreenLayout::FirstItemRow + k, ScreenLayout::ValueCol);
    s.ShowCursor(false);
    double& v = app.calc.InputItems[k].value;
    v = ClampEntryValue(v);
    s.Print(InputPicture(v));
  }
}

void ShowResultColumn(App& app) {
  TextScreen& s = app.screen();
  for (int k = 0; k < kResultCount; ++k) {
    s.Locate(ScreenLayout::FirstItemRow + k, ScreenLayout::ResultValueCol);
    s.ShowCursor(false);
    double& v = app.calc.ResultItems[k].value;
    v = ClampResultValue(v);
    s.Print(ResultPicture(v));
  }
}

void ShowColumns(App& app) {
  ShowInputColumn(app);
  ShowResultColumn(app);
}

void RebuildForm(App& app) {
  DrawFrame(app);
  Compute(app.calc, app.engine);
  ShowColumns(app);
}

void UnitCalculation(App& app) {
  Compute(app.calc, app.engine);
  DivideResultsPerCopy(app.calc);
  ShowResultColumn(app);
}

}  // namespace zelvora
