// The file name dialog of a save: a prompt and an 8-character name field on row 32.
#pragma once

#include <optional>
#include <string>

#include "form/app.h"

namespace zelvora {

// Offers "TOMPRENA" or, once a file has been saved or loaded, LastFileName, and lets the user
// edit it. Returns the name text (8 characters) when a file is to be written; none after Esc or
// after an illegal name, which is answered with "Illegaler Dateiname " on row 33 and a key.
// Leaves rows 32 and 33 to the caller, who draws the key bar again.
std::optional<std::string> FileNameDialog(App& app);

}  // namespace zelvora
