// Calculation files for the subcommands: one file read into a
// Calculation that holds what the form holds after loading it with F6 (values admitted, detail
// sums folded in, computed, both columns' range rules applied).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/program_end.h"
#include "calc/engine.h"
#include "model/calculation.h"

namespace zelvora {

// "Fehler-Nr. 53 - File not found": the number and description of a failure.
std::string FailureText(const PlatformFailure& failure);

// The steps of the form after a load: ClampLoadedValues, SumDetailItems, Compute, then
// ClampEntryValue on every input and ClampResultValue on every result.
void SettleAsForm(Calculation& calc, Engine& engine);

// A file read and settled, or why it could not be: the program's German message (UTF-8) with a
// "#" where the file's name goes (see Fill).
struct LoadedCalculation {
  std::optional<Calculation> calc;
  std::string failure;
};
LoadedCalculation LoadCalculationAsForm(const std::filesystem::path& file);
// The same into calc, which is first made a new Calculation; the failure, or "" when the file
// was read.
std::string LoadCalculationAsForm(const std::filesystem::path& file, Calculation& calc);
// The same for the file called name in the folder open as the descriptor folder. With labelled,
// calc is one that such a load filled before, whose fixed labels it keeps (no copy of them).
std::string LoadCalculationAsForm(int folder, const std::string& name, Calculation& calc,
                                  bool labelled = false);

}  // namespace zelvora
