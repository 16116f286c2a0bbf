// What every command writes to and returns: the streams, the exit statuses and the ways a command
// names a failure. Each command writes its output only once it is complete (the table row by row,
// so that its memory stays flat), names every file that fails on the error stream, and returns
// the exit status: 0, or 1 when a file failed or the output could not be written.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace zelvora {

// Where the commands write. out and err take UTF-8; on the standard streams they may give the
// text to the terminal in the locale's character set.
struct CommandStreams {
  std::ostream& out;
  std::ostream& err;
  // Bold and colours may be written to out: a terminal that has them, no NO_COLOR.
  bool outIsTerminal = false;
  std::istream* in = nullptr;  // standard input when not given
  // Where CSV, TSV and JSON go instead of out, UTF-8 whatever the locale: data for other
  // programs. out when not given.
  std::ostream* dataOut = nullptr;
};

inline constexpr int kExitDone = 0;
inline constexpr int kExitFileFailed = 1;
inline constexpr int kExitUsage = 2;

// The message of a file that cannot be written.
inline constexpr std::string_view kNotWritten = "# kann nicht geschrieben werden";

// Writes text to io.out and flushes it: a stream that cannot take it (a full disk, a closed
// standard output) says "Ausgabe kann nicht geschrieben werden" on io.err and gives 1; else 1 when
// failed, 0 otherwise.
int Emit(CommandStreams& io, const std::string& text, bool failed);

// Says "Ausgabe kann nicht geschrieben werden" on io.err; gives 1.
int OutputFailed(CommandStreams& io);

// A message of the program on io.err with the file's name in the place of its "#".
void NameFailure(CommandStreams& io, const std::string& file, std::string_view message);

// The folder output goes into, when it is missing or no folder: the failure is named, true.
bool FolderMissing(CommandStreams& io, const std::filesystem::path& dir);

}  // namespace zelvora
