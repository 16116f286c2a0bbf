// BASASCFILE: whether a file is a plain text file, and AS7STRXLAT, the byte translation it uses.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "console/console.h"

namespace zelvora {

// "FRE unzureichend für BASASCFILE!" in code page 437, built into the program.
inline constexpr std::string_view kNoMemoryMessage = "FRE unzureichend f\x81r BASASCFILE!";

// The table BASASCFILE translates with: 256 bytes, all 0 except byte 0 -> 1, LF -> LF, CR -> CR.
std::string TextFileTable();

// Replaces every byte of text by the table entry at that byte's position. -1 done; 1 empty text;
// 2 table not 256 bytes long (text unchanged).
int AS7STRXLAT(std::string& text, std::string_view table);

// Tests the file name (taken relative to dir, like BASFILETEST) in batches of batch bytes:
//   -1 plain text: at least 2 bytes, no zero byte, a CR LF in every full batch (the last,
//      shorter batch needs none);
//    1 empty name, or BASFILETEST does not give -1 (read-only, hidden, directory, missing …);
//    2 shorter than 2 bytes;  3 holds a zero byte;  4 a full batch without CR LF.
// batch is first rounded down to a multiple of 1024 and stored back; outside 1024 to 31744 it
// ends the program with "Batch-Wert illegal!" (on the console's text screen, ProgramEnded).
// When no memory for a batch can be had, "FRE unzureichend für BASASCFILE!" ends the program;
// that message is held ready as bytes, so that showing it needs no memory.
// A file that cannot be opened or read throws PlatformFailure.
int BASASCFILE(Console& con, const std::filesystem::path& dir, std::string_view name, long& batch);

}  // namespace zelvora
