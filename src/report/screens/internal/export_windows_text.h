// The second half of F8, once "TOMPRENA.DRK" and its Windows copy "TOMPRENA.TXT" are written:
// the message, the key wait and the form put back in order.
#pragma once

#include <string>

#include "form/app.h"

namespace zelvora {

// After the report files are written: "Windows-Drucktextdatei TOMPRENA.TXT wurde angelegt! " on
// row 32, one key, and the form with its key bar and freshly computed columns. A printNote (the
// print could not be made) stands on row 33 meanwhile, as a failure the form goes on from.
void ExportWindowsText(App& app, const std::string& printNote = {});

}  // namespace zelvora
