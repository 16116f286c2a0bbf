// F8: the report "TOMPRENA.DRK", its Windows copy "TOMPRENA.TXT" and its print "TOMPRENA.PDF".
#pragma once

#include "form/app.h"

namespace zelvora {

// Writes the report, its Windows copy and its print, and puts the form back. A file that cannot be
// made does not end the program: "Fehler-Nr. <number> - kein Drucktext!" on row 33, one key, and
// the inputs and results as they were before F8.
void PrintReport(App& app);

}  // namespace zelvora
