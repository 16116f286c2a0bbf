// Saving and loading calculation files from the main form (F5, F6 and the save on F10).
#pragma once

#include "form/app.h"

namespace zelvora {

// The file name dialog and the write. Returns false when a save was attempted and failed (the
// caller then stays in the program), true otherwise (saved, cancelled or an illegal name).
// A failed save shows "Fehler-Nr. <number> - nicht gesichert!" on row 33 and waits for a key;
// the old file, the Calculation and the remembered name stay as they were.
bool SaveCalculation(App& app);

// The title selection, the file test, the read and the rebuild of the screen. A file that is
// empty, has no title of 65 characters or cannot be read is reported on rows 32 and 33 and
// leaves the Calculation as it was; so does a directory without calculation files.
void LoadCalculation(App& app);

}  // namespace zelvora
