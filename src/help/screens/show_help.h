// F1: the help text "TOMPRENA.HLP", 20 lines a page inside the frame.
#pragma once

#include "form/app.h"

namespace zelvora {

// Shows the help file page by page as it is read (F1 the next page, Esc back to the form; the
// clock runs during the waits): the working folder's, else the installed copy (FindHelpFile).
// "Hilfe-Datei fehlt!" when there is no readable plain file; then rebuilds the form with
// freshly computed results.
void ShowHelp(App& app);

// Blanks rows 4 to 29 from column 4 (74 columns) in the colours in use, cursor hidden, and puts
// plain "─" where the middle divider meets the frame at rows 3 and 30.
void ClearHelpArea(App& app);

}  // namespace zelvora
