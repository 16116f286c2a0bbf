// Start-up of the program (graphics test, write test, tables, first screen, clock, main form) and
// the shutdown that F10 starts.
#pragma once

#include "form/app.h"

namespace zelvora {

// The 62-character banner shown on row 2 after start.
const std::string& ProgramBanner();

// Runs the program from start-up to its end; returns the exit status. A PlatformFailure, or any
// other failure that escapes (std::exception), reaching the top is reported by the fatal error
// handler.
int RunProgram(App& app);

// The line for standard error (with its line end) that says why the start-up ended before the
// form and what to do; "" when it did not. term is the value of TERM (nullptr when unset).
std::string LeavingNote(const App& app, const char* term, bool german);

// Runs start-up and then the main form; returns only by ending the program.
void StartProgram(App& app);

// Shutdown after F10: clock off, save dialog, 25-row screen, "Auf Wiedersehen", end.
// Returns only when the save failed, so that the form can go on with nothing lost.
void Shutdown(App& app);

}  // namespace zelvora
