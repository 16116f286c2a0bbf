// BASFORMINPUT: the line editor through which every text and number is typed. Edits a fixed-width
// text in place at a screen position and returns the key that ended the edit.
#pragma once

#include <string>

#include "console/console.h"

namespace zelvora {

// Edits EditField (its length is the field width) at row, column; the field shows in editColour
// while edited and in leaveColour afterwards (0 or less: keep the current colour). Returns the
// ExitKey. Invalid position or width: a message and the end of the program (ProgramEnded).
KeyString BASFORMINPUT(Console& con, std::string& EditField, int row, int column, int editColour,
                       int leaveColour);

}  // namespace zelvora
