// The emergency copy "ZELVORA.SAV": the calculation that has not been saved, written when the
// program is ended by a signal (SIGHUP, SIGTERM, SIGINT, ...) or loses its terminal. A copy never
// replaces another run's: when "ZELVORA.SAV" is taken (by a copy, a folder, a link), it becomes
// "ZELVORA1.SAV" ... "ZELVORA9.SAV", and with all of these taken its temporary file stays as the
// copy. The bytes to write are kept ready after every stored entry, in one of two fixed buffers
// that take turns, so that the signal handler only has to open, write, sync and rename: all
// async-signal-safe. The file is a calculation file of 67 lines; a 68th line holds the remembered
// file name when one is known (readers of calculation files never look past line 67).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/calc_file_format.h"
#include "model/calculation.h"

namespace zelvora {

inline const std::string kEmergencyFileName = "ZELVORA.SAV";

// The text of the emergency copy: the calculation file text, then the name line when known.
std::string EmergencyFileText(const Calculation& calc, const std::optional<std::string>& name);

// Appends the name line (8 characters and CR LF) when there is a name.
void AppendNameLine(std::string& text, const std::optional<std::string>& name);

// The name of copy n: "ZELVORA.SAV" for 0, else "ZELVORAn.SAV" (n from 1 to 9).
std::string EmergencyCopyName(std::size_t n);

// Prepares the copy for the working folder dir, which is held open from now on: the copy is
// written into it wherever it is then, even after it was renamed or moved. Nothing is kept yet.
// A folder that cannot be opened leaves the copy unarmed (nothing is ever written).
void ArmEmergencyCopy(const std::filesystem::path& dir);

// The bytes to write from now on (they replace the bytes kept before).
void KeepEmergencyCopy(std::string_view bytes);

// Nothing to write from now on (the calculation is saved, or the run has ended).
void DropEmergencyCopy();

// Writes the bytes kept, if any, into a temporary file, synced, which then becomes this run's
// copy: it replaces the copy this run restored or wrote before, else takes the first free name.
// Async-signal-safe (called by the handler of the ending signals; errno is kept); returns
// whether a file was written.
bool WriteEmergencyCopy();

// The name in the folder of the copy this run holds (restored, or written by the last
// WriteEmergencyCopy); "" when it holds none.
std::string OwnCopyName();

// A copy file offered at start is held while it is offered and, once restored, until the
// calculation is saved or the run ends normally: it is locked so that another start does not offer
// it meanwhile, and an emergency write replaces it. HoldRestoredCopy is false (and holds nothing)
// when another run holds it. ReleaseRestoredCopy ends that, removing the file when remove is set.
bool HoldRestoredCopy(const std::filesystem::path& file);
void ReleaseRestoredCopy(bool remove);

// A copy file found at start.
struct EmergencyCopyFile {
  std::filesystem::path file;
  std::string name;       // its name in the folder
  long long written = 0;  // the time it was last written, in nanoseconds since 1970
};

// The copies in dir, newest first: regular files named as copies, and the temporary files of
// copies whose writer has ended (a write that was cut off). A copy another running instance has
// restored is left out.
std::vector<EmergencyCopyFile> FindEmergencyCopies(const std::filesystem::path& dir);

// An emergency copy read back: the Calculation (read like a calculation file into a new one,
// values not yet admitted), whether it is one, and the remembered name.
struct EmergencyCopy {
  Calculation calc = NewCalculation();
  FileCheck check = FileCheck::kEmpty;
  std::optional<std::string> name;  // 8 characters, upper case
};

// Reads a copy file; one longer than a calculation file can be is no calculation file. A file
// that cannot be read throws a PlatformFailure.
EmergencyCopy ReadEmergencyCopy(const std::filesystem::path& file);

}  // namespace zelvora
