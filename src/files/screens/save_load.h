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

// At start, after the main screen is drawn: when ZELVORA.SAV holds a calculation that was not
// saved, row 32 asks "Ungesicherte Kalkulation gefunden - wiederherstellen (J/N)? "; J takes it
// in as a load does (values admitted, its file name offered again when it had one), N or Esc
// leaves the form as it is. A copy that cannot be read or is no calculation file is reported
// like such a calculation file. Either way the file is removed and the key bar drawn again.
// The restored calculation still counts as unsaved.
void OfferEmergencyCopy(App& app);

}  // namespace zelvora
