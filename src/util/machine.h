// The keyboard, screen and machine services, mapped onto the console and the running Linux
// process:
//   - ASMPUTKEY puts the key into the console's key queue (Console::PushKey), where the next key
//     read finds it; a word whose low byte is 0 is an extended key with the scan code of its high
//     byte, any other word the character of its low byte.
//   - ASMREADDOT reads a pixel of the console's graphics page.
//   - ASMPSPSEG gives the running process's id, the number that names the running program.
//   - BASPROGDIR gives the folder of the running program's file (/proc/self/exe) with its case
//     kept, ending with "/": an upper-cased Linux path would name another file.
//   - ASMCPUTYPE finds the 386 class (every processor this runs on is one) with the
//     protected-mode flag 1; ASMTASKSWITCH answers 0 (no DOS task switcher); ASMXMSPRESENT -1
//     with ASMXMSFREE the available memory in KB; ASMSHAREPRESENT -1 (files are shared).
#pragma once

#include <string>

#include "console/console.h"

namespace zelvora {

// Puts the key word (scan code in the high byte, character in the low byte) into the console's
// key queue: -1 done; 1 the queue is full.
int ASMPUTKEY(Console& con, int keyWord);

// The colour number (0 to 15) of the pixel at column, row of the graphics page (both from 0);
// 0 outside the page.
int ASMREADDOT(const Console& con, long column, long row);

// The number of the running program (its process id).
long ASMPSPSEG();

// The folder of the running program's file, ending with "/"; a name without "/" whole; the empty
// text when the running program's file cannot be found.
std::string BASPROGDIR();

// Records and returns the processor type (386); flag becomes 1 (protected mode).
int ASMCPUTYPE(int& flag);
// The processor type ASMCPUTYPE recorded: 8086, 286, 386, or 0 before it has been asked. The text
// buffer routines give the same results whatever it is.
int ProcessorType();

// -1 when a task switcher answers, else 0: always 0.
int ASMTASKSWITCH();
// -1 when extended memory is managed: always -1.
int ASMXMSPRESENT();
// Sets total to the available memory in KB.
void ASMXMSFREE(long& total);
// -1 when file sharing is available: always -1.
int ASMSHAREPRESENT();

}  // namespace zelvora
