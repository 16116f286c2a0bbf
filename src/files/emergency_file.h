// The emergency copy "ZELVORA.SAV": the calculation that has not been saved, written when the
// program is told to end from outside (SIGHUP, SIGTERM). The bytes to write are kept ready after
// every stored entry, in one of two fixed buffers that take turns, so that the signal handler
// only has to open, write, sync and rename: all async-signal-safe. The file is a calculation file
// of 67 lines; a 68th line holds the remembered file name when one is known (readers of
// calculation files never look past line 67).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/calc_file_format.h"
#include "model/calculation.h"

namespace zelvora {

inline const std::string kEmergencyFileName = "ZELVORA.SAV";

// The text of the emergency copy: the calculation file text, then the name line when known.
std::string EmergencyFileText(const Calculation& calc, const std::optional<std::string>& name);

// Appends the name line (8 characters and CR LF) when there is a name.
void AppendNameLine(std::string& text, const std::optional<std::string>& name);

// Prepares the copy for the working folder dir; nothing is kept yet. A folder whose path is too
// long for the fixed buffers leaves it unarmed (nothing is ever written).
void ArmEmergencyCopy(const std::filesystem::path& dir);

// The bytes to write from now on (they replace the bytes kept before).
void KeepEmergencyCopy(std::string_view bytes);

// Nothing to write from now on (the calculation is saved, or the run has ended).
void DropEmergencyCopy();

// Writes the bytes kept, if any, to ZELVORA.SAV through a temporary file renamed over it.
// Async-signal-safe (called by the handler of SIGHUP and SIGTERM; errno is kept); returns
// whether a file was written.
bool WriteEmergencyCopy();

// An emergency copy read back: the Calculation (read like a calculation file into a new one,
// values not yet admitted), whether it is one, and the remembered name.
struct EmergencyCopy {
  Calculation calc = NewCalculation();
  FileCheck check = FileCheck::kEmpty;
  std::optional<std::string> name;  // 8 characters, upper case
};

// Reads dir/ZELVORA.SAV. A file that cannot be read throws a PlatformFailure.
EmergencyCopy ReadEmergencyCopy(const std::filesystem::path& dir);

}  // namespace zelvora
