// Calculation files for the subcommands: the files a path stands for, and one file read into a
// Calculation that holds what the form holds after loading it with F6 (values admitted, detail
// sums folded in, computed, both columns' range rules applied).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calc/engine.h"
#include "model/calculation.h"

namespace zelvora {

// The regular files of dir that count as calculation files, in the order of the title list.
// Unlike the title list, there is no limit on their number. Throws PlatformFailure when the
// directory cannot be read.
std::vector<std::filesystem::path> CalculationFilesIn(const std::filesystem::path& dir);

// The steps of the form after a load: ClampLoadedValues, SumDetailItems, Compute, then
// ClampEntryValue on every input and ClampResultValue on every result.
void SettleAsForm(Calculation& calc, Engine& engine);

// A file read and settled, or why it could not be (a German text behind the file's name).
struct LoadedCalculation {
  std::optional<Calculation> calc;
  std::string failure;
};
LoadedCalculation LoadCalculationAsForm(const std::filesystem::path& file);
// The same into calc, which is first made a new Calculation; the failure text, or "" when the
// file was read.
std::string LoadCalculationAsForm(const std::filesystem::path& file, Calculation& calc);

// The texts behind a file's name when it fails.
inline constexpr const char* kNotACalculationFile = "ist eine falsche Kalkulationsdatei";
// "Keine passenden Namen mit Maske ????????.dat gefunden!": a folder without calculation files.
inline constexpr const char* kNoCalculationFiles =
    "Keine passenden Namen mit Maske ????????.dat gefunden!";

}  // namespace zelvora
