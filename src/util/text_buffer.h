// Character scan and operations on text buffers. Texts are code page 437 bytes; positions count
// from 1. A zero-padded buffer is a text of fixed length whose free end holds zero bytes: ASMGAP
// and ASMREPLACE grow and shrink its content inside that length.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace zelvora {

// The position of character code c in t, searching forward (command 1) from start to the end or
// backward (command 2) from start down to 1; 0 when it is not there (a code outside 0 to 255 is
// never there). A command other than 1 and 2 ends the program with "Falscher
// ASMCHARSCAN-Command!"; an empty t or a start outside 1 to len(t) with "Falsche
// ASMCHARSCAN-Parameter!" (on the console's text screen, ProgramEnded).
long ASMCHARSCAN(Console& con, std::string_view t, long start, int c, int command);

// The position of the first occurrence of pattern in t at or after start; 0 when there is none,
// when the pattern is empty or longer than t, or when it cannot fit from start; -99 for a start
// below 1.
long ASMFIND(long start, std::string_view t, std::string_view pattern);

// Closes (mode 1) or opens (mode 2) a gap of size bytes at position in the zero-padded buffer u.
// Closing moves the bytes behind the gap size places to the left; opening moves the bytes from
// position size places to the right and leaves the bytes at position for the caller to overwrite.
// -1 done; -9 when 2 * size + position - 1 exceeds the buffer or its last size bytes are not all
// zero; -99 for an empty buffer, a position or size below 1, or another mode.
int ASMGAP(std::string& u, long position, long size, int mode);

// Replaces every occurrence of pattern in the zero-padded buffer u from start on by replacement.
// At each occurrence the gap of gapSize bytes is closed (gapMode 1) or opened (gapMode 2) first,
// or nothing is moved (gapMode 0); the caller chooses them so that the room becomes the length of
// the replacement. start follows the work (behind the last replacement) and counter counts the
// replacements. 0 when no further occurrence is found; -9 when the buffer is too small (ASMGAP
// found too few zero bytes, or the replacement would pass the buffer's end, which is refused
// before anything is written); -99 for unusable arguments (a start below 1, a gap refused by
// ASMGAP, or an empty replacement that leaves the buffer unchanged and would be found again
// forever).
int ASMREPLACE(std::string& u, std::string_view pattern, std::string_view replacement, long& start,
               long gapSize, int gapMode, long& counter);

// Combines count bytes of t from position with value by AND (operation 1), OR (2) or XOR (3).
// -1 done; 1 position or count below 1; 2 the range passes the end of t; 3 value outside 0 to
// 255; 4 another operation. t is unchanged unless the result is -1.
int ASMBITOP(std::string& t, int value, long position, long count, int operation);

// Combines byte i of t with byte i of key by XOR, for every byte of t; applied twice with the
// same key it gives t back. -1 done; 99 for an empty t or a key shorter than t.
int ASMXORKEY(std::string& t, std::string_view key);

}  // namespace zelvora
