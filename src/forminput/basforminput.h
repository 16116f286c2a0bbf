// BASFORMINPUT: the line editor through which every text and number is typed. Edits a fixed-width
// text in place at a screen position and returns the key that ended the edit.
#pragma once

#include <string>

#include "console/console.h"

namespace zelvora {

// What a field makes of a character that a terminal whose Alt sets the eighth bit sends for an
// Alt key (U+00A0 … U+00FE, Alt-1 is ±): a text field keeps it as the character typed; a field
// that holds a number or answers with a key takes it as the Alt key, which acts or does nothing;
// a name field takes the forms of the editor's own Alt keys and of Alt-1 … Alt-0 (ô Alt-T, ò
// Alt-R, ± F1, ° F10) as those keys and keeps the others (ä, é) as letters.
enum class EightBitAlt { kCharacter, kAltKey, kEditingKeys };

// Edits EditField (its length is the field width) at row, column; the field shows in editColour
// while edited and in leaveColour afterwards (0 or less: keep the current colour). Returns the
// ExitKey. Alt-T blanks from the cursor to the end, except the character just typed into the
// last place, where the cursor stays: that one is kept. Invalid position or width: a message and
// the end of the program (ProgramEnded).
KeyString BASFORMINPUT(Console& con, std::string& EditField, int row, int column, int editColour,
                       int leaveColour, EightBitAlt eightBit = EightBitAlt::kCharacter);

}  // namespace zelvora
