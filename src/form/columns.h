// The two value columns of the main form and the per-copy view of F9.
#pragma once

#include "form/app.h"

namespace zelvora {

// InputItems 0..25 at (4 + k, 28) with "######.##", each first passed through ClampEntryValue.
void ShowInputColumn(App& app);
// ResultItems 0..25 at (4 + k, 61) with "#,###,###,###.###", each first passed through
// ClampResultValue.
void ShowResultColumn(App& app);
void ShowColumns(App& app);
// The form rebuilt after a screen that covered it: DrawFrame, Compute, ShowColumns.
void RebuildForm(App& app);
// F9: Compute, then the money results divided by Verkaufsauflage (when above 0), then the result
// column.
void UnitCalculation(App& app);

}  // namespace zelvora
