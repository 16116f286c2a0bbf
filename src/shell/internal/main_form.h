// The main form: edits the 26 inputs row by row, recomputes on every changed entry and dispatches
// the key that ended each edit.
#pragma once

#include "form/app.h"

namespace zelvora {

// The field text of a value: NumberText without its leading blank, padded to 9 characters; 9
// blanks for 0 or for a text longer than 9 characters.
std::string ValueFieldText(double value);

// Edits the title line at (2, 4), stamping today's date into positions 55 to 64 when the last 11
// positions are blank.
void EditTitleLine(App& app);

// The main form loop; never returns (F10 ends the program).
[[noreturn]] void MainForm(App& app);

}  // namespace zelvora
