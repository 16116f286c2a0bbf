// The one way a screen reports a failure it goes on from: a line on row 33, one key, on.
#pragma once

#include <string>

#include "form/app.h"

namespace zelvora {

// Writes text (code page 437, one of the texts of base/messages.h) at row 33, column 4, in the
// normal colours with the cursor visible after it; waits for one key while serving the clock; hides
// the cursor again.
void ShowFailureAndGoOn(App& app, const std::string& text);

}  // namespace zelvora
