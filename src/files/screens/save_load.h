// Saving and loading calculation files from the main form (F5, F6 and the save on F10).
#pragma once

#include "form/app.h"

namespace zelvora {

// The file name dialog and the write. Returns true when the dialog ended as the user meant it
// (saved, or left with Esc), false when nothing was saved for an illegal name or a failed write
// (the caller then stays in the program). A failed save shows "Fehler-Nr. <number> - nicht
// gesichert!" on row 33 and waits for a key; the old file, the Calculation and the remembered
// name stay as they were.
bool SaveCalculation(App& app);

// The title selection, the file test, the read and the rebuild of the screen. A file that is
// empty, has no title of 65 characters or cannot be read is reported on rows 32 and 33 and
// leaves the Calculation as it was; so does a directory without calculation files.
void LoadCalculation(App& app);

// At start, after the main screen is drawn: offers the emergency copies, newest first. Row 32
// asks "Ungesicherte Kalkulation gefunden - wiederherstellen (J/N)? " with the copy's name, the
// time it was written and its title on row 33. J takes it in as a load does (values admitted,
// its file name offered again when it had one) and ends the offers; the copy file stays, this
// run's own, until the calculation is saved or the run ends normally. N or Esc asks on the same
// rows whether the copy is to be thrown away: J removes it and the next copy is offered, N or Esc
// asks the first question again. A copy that is no calculation file is reported like such a
// calculation file and removed; one that cannot be read is reported and left. The key bar is
// drawn again. The restored calculation still counts as unsaved.
void OfferEmergencyCopy(App& app);

}  // namespace zelvora
