// F8: the report "TOMPRENA.DRK", its Windows copy "TOMPRENA.TXT" and its print "TOMPRENA.PDF".
#pragma once

#include "form/app.h"

namespace zelvora {

// Writes the report, its Windows copy and its print, and puts the form back. When the report or
// its copy cannot be made, neither is replaced: "Fehler-Nr. <number> - kein Drucktext!" on row
// 33, one key, and the inputs and results as they were before F8. When only the print cannot be
// made, the report is done as usual and row 33 says so: "TOMPRENA.PDF nicht geschrieben
// (Fehler-Nr. <number>)", and where the old print went.
void PrintReport(App& app);

}  // namespace zelvora
