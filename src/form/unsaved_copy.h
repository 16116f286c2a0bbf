// Keeping the emergency copy of the Calculation up to date: after every stored entry the stored
// content is compared with what was last loaded or saved (or with the empty start); when it
// differs, its file text is kept ready for an emergency save, otherwise nothing is.
#pragma once

#include "form/app.h"

namespace zelvora {

// Brings the kept copy up to date with app.calc; cheap when nothing has changed since last time.
void KeepUnsavedCopy(App& app);

// The Calculation has just been loaded or saved (or the run starts empty): it is what an
// emergency save compares with from now on.
void NoteCalculationSaved(App& app);

// Whether the calculation differs from what was last loaded or saved (a restored emergency copy
// counts as unsaved).
bool HasUnsavedChanges(const App& app);

// The run ends normally: nothing is to be written from now on.
void ForgetUnsavedCopy(App& app);

}  // namespace zelvora
