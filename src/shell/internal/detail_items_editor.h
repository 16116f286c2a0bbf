// The detail items editor that Tab opens: labels and amounts of the 20 detail items.
#pragma once

#include "form/app.h"

namespace zelvora {

void DetailItemsEditor(App& app);

}  // namespace zelvora
