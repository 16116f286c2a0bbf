// The in-house routine library: ordering of texts, a plain-text file test, text-buffer operations
// and small printer, disk, keyboard, screen and machine services, for programs of this kind. The
// program itself does not call it.
//
// Conventions of the library: -1 means success or yes; small positive numbers name a particular
// condition; 99 (in some routines -99) means unusable arguments. Texts are code page 437 bytes and
// positions count from 1. Routines that end the program on unusable arguments take the Console,
// write their German message on a line of its own on its text screen and end the run
// (ProgramEnded with status 1).
//
// How the machine services map onto Linux (details in devices.h and machine.h):
//   printer n          the parallel printer device /dev/lp(n - 1), else the USB printer device
//                      /dev/usb/lp(n - 1); its status from whether it exists and accepts writing
//                      and, for a printer port, from its status lines
//   floppy drive n     /dev/fd(n - 1), tested by reading its first sector
//   ASMPUTKEY          the console's key queue
//   ASMREADDOT         the console's graphics page
//   ASMPSPSEG          the running process's id
//   BASPROGDIR         the folder of the running program's file, case kept, ending with "/"
//   ASMCPUTYPE         the 386 class, protected-mode flag 1
//   ASMTASKSWITCH 0, ASMXMSPRESENT -1, ASMXMSFREE the available memory in KB,
//   ASMSHAREPRESENT -1
#pragma once

#include "base/collation.h"
#include "util/devices.h"
#include "util/machine.h"
#include "util/sort_search.h"
#include "util/text_buffer.h"
#include "util/text_file_check.h"
