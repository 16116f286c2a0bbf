// The second half of F8: "TOMPRENA.DRK" copied into "TOMPRENA.TXT" for Windows, the message,
// the key wait and the form put back in order.
#pragma once

#include <filesystem>

#include "form/app.h"

namespace zelvora {

// Writes "TOMPRENA.TXT" from "TOMPRENA.DRK" in dir. Failures throw a PlatformFailure.
void WriteWindowsTextFile(const std::filesystem::path& dir);

// WriteWindowsTextFile, then "Windows-Drucktextdatei TOMPRENA.TXT wurde angelegt! " on row 32,
// one key, and the form with its key bar and freshly computed columns.
void ExportWindowsText(App& app);

}  // namespace zelvora
