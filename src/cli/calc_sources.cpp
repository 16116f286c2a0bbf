#include "cli/internal/calc_sources.h"

#include "base/messages.h"
#include "base/program_end.h"
#include "calc/pictures.h"
#include "files/calc_file_io.h"
#include "files/calc_file_names.h"

namespace zelvora {

namespace fs = std::filesystem;

std::string FailureText(const PlatformFailure& failure) {
  return "Fehler-Nr. " + std::to_string(failure.number) + " - " + failure.description;
}

void SettleAsForm(Calculation& calc, Engine& engine) {
  ClampLoadedValues(calc);
  SumDetailItems(calc);
  Compute(calc, engine);
  for (InputItem& item : calc.InputItems) item.value = ClampEntryValue(item.value);
  ClampResultValues(calc);
}

namespace {

// A new Calculation read by read and settled, or the failure. With labelled, calc holds the
// built-in labels already (a load made it before): only what a new one holds besides is reset.
template <typename Read>
std::string LoadAsForm(Calculation& calc, Read read, bool labelled = false) {
  static const Calculation blank = NewCalculation();
  if (labelled) {
    calc.TitleLine.assign(static_cast<std::size_t>(kTitleWidth), ' ');
    for (InputItem& item : calc.InputItems) item.value = 0;
    for (ResultItem& item : calc.ResultItems) item.value = 0;
    // The detail items are all taken from the file or their defaults by the read.
  } else {
    calc = blank;
  }
  try {
    if (read(calc) != FileCheck::kValid) return std::string(kWrongCalculationFile);
    Engine engine;
    SettleAsForm(calc, engine);
  } catch (const PlatformFailure& failure) {
    return std::string(kFileUnreadable) + " (" + FailureText(failure) + ")";
  }
  return "";
}

}  // namespace

std::string LoadCalculationAsForm(const fs::path& file, Calculation& calc) {
  return LoadAsForm(calc, [&](Calculation& c) { return ReadCalculationFile(file, c); });
}

std::string LoadCalculationAsForm(int folder, const std::string& name, Calculation& calc,
                                  bool labelled) {
  return LoadAsForm(
      calc, [&](Calculation& c) { return ReadCalculationFileIn(folder, name, c); }, labelled);
}

LoadedCalculation LoadCalculationAsForm(const fs::path& file) {
  LoadedCalculation loaded;
  Calculation calc;
  loaded.failure = LoadCalculationAsForm(file, calc);
  if (loaded.failure.empty()) loaded.calc = std::move(calc);
  return loaded;
}

}  // namespace zelvora
