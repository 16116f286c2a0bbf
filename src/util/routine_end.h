// How the library's routines end the program on unusable arguments: the German message on a line
// of its own on the console's text screen, then the end of the run.
#pragma once

#include <string_view>

#include "console/console.h"

namespace zelvora {

// Writes cp437 on its own line (starting a new line first when the cursor is not at column 1),
// moves the cursor to the next line and ends the run with status 1 (throws ProgramEnded).
[[noreturn]] void EndWithMessage(Console& con, std::string_view cp437);

}  // namespace zelvora
