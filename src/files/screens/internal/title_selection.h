// The title selection of F6: the calculation files in a column at the right of the form, the
// selected one highlighted on row 29, and the title line of its file shown on row 2.
#pragma once

#include <string>
#include <vector>

#include "files/calc_file_names.h"
#include "form/app.h"

namespace zelvora {

struct TitleChoice {
  CalculationFileEntry file;  // the selected entry and its file
  KeyString key;              // F10, Enter or Esc
};

// Lets the user move through list (not empty) with Up, Down, PgUp and PgDn, starting on its last
// entry, until F10, Enter or Esc; what is typed into the field changes nothing.
TitleChoice TitleSelection(App& app, const std::vector<CalculationFileEntry>& list);

}  // namespace zelvora
