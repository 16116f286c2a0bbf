// Saving and loading calculation files from the main form (F5, F6 and the save on F10).
#pragma once

#include "shell/app.h"

namespace zelvora {

// The file name dialog and the write. Returns false when a save was attempted and failed (the
// caller then stays in the program), true otherwise (saved, cancelled or an illegal name).
bool SaveCalculation(App& app);
void LoadCalculation(App& app);

}  // namespace zelvora
