/*
 * Draws inputs and results as two screen columns, item k on row 4 + k, clamping each stored value
 * first.
 */
#include "calc/columns.h"

#include "calc/pictures.h"

namespace zelvora {

// Placeholder columns until the result display is built.
void ShowInputColumn(App& app) {
  for (int k = 0; k < kInputCount; ++k) {
    auto& v = app.calc.InputItems[k].value;
    // v is a reference, so later calculations read the clamped entry.
    v = ClampEntryValue(v);
    app.screen().ShowCursor(false);
    app.screen().PrintAt(4 + k, 28, InputPicture(v));
  }
}

void ShowResultColumn(App& app) {
  for (int k = 0; k < kResultCount; ++k) {
    auto& v = app.calc.ResultItems[k].value;
    // -999999999.5 is stored as 0, because its floor reaches -1e9; 999999999.5 stays.
    v = ClampResultValue(v);
    app.screen().ShowCursor(false);
    app.screen().PrintAt(4 + k, 61, ResultPicture(v));
  }
}

void ShowColumns(App& app) {
  ShowInputColumn(app);
  ShowResultColumn(app);
}

void UnitCalculation(App& app) {
  Compute(app.calc, app.engine);
  ShowResultColumn(app);
}

}  // namespace zelvora
