// The fatal error trap: reports a platform failure on a 25-row screen and ends the program.
#pragma once

#include "form/app.h"

namespace zelvora {

// Writes the four rows with the failure number, an English line naming the failure and where it
// happened, "Press any key to exit", waits for a key; returns the exit status (non-zero).
int FatalErrorHandler(App& app, const PlatformFailure& failure);

}  // namespace zelvora
