// The file name dialog of a save: a prompt and an 8-character name field on row 32.
#pragma once

#include <string>

#include "form/app.h"

namespace zelvora {

// How the dialog ended: a name to write, Esc, or an illegal name.
struct FileNameAnswer {
  enum class Kind { kName, kCancelled, kIllegal };
  Kind kind = Kind::kCancelled;
  std::string name;  // the name text (8 characters) for kName
};

// Offers "TOMPRENA" or, once a file has been saved or loaded, LastFileName, and lets the user
// edit it. An illegal name is answered with "Illegaler Dateiname " on row 33 and a key. Leaves
// rows 32 and 33 to the caller, who draws the key bar again.
FileNameAnswer FileNameDialog(App& app);

}  // namespace zelvora
