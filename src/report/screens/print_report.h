// F8: the report "TOMPRENA.DRK" and its Windows copy "TOMPRENA.TXT".
#pragma once

#include "form/app.h"

namespace zelvora {

// Writes both report files and puts the form back. A file that cannot be made does not end the
// program: "Fehler-Nr. <number> - kein Drucktext!" on row 33, one key, and the inputs and results
// as they were before F8.
void PrintReport(App& app);

}  // namespace zelvora
