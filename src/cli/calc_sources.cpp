#include "cli/calc_sources.h"

#include <algorithm>

#include "base/program_end.h"
#include "calc/pictures.h"
#include "files/calc_file_io.h"
#include "files/calc_file_names.h"

namespace zelvora {

namespace fs = std::filesystem;

std::vector<fs::path> CalculationFilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  const auto fail = [&] { return FailureFromErrno(ec.value(), "listing " + dir.string()); };
  if (ec) throw fail();
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) throw fail();
    std::error_code kindError;
    if (!it->is_regular_file(kindError) || kindError) continue;
    std::string name = it->path().filename().string();
    if (CalculationBaseName(name)) names.push_back(std::move(name));
  }
  if (ec) throw fail();
  // The order of the title list.
  std::sort(names.begin(), names.end());
  std::vector<fs::path> files;
  files.reserve(names.size());
  for (const std::string& name : names) files.push_back(dir / name);
  return files;
}

void SettleAsForm(Calculation& calc, Engine& engine) {
  ClampLoadedValues(calc);
  SumDetailItems(calc);
  Compute(calc, engine);
  for (InputItem& item : calc.InputItems) item.value = ClampEntryValue(item.value);
  for (ResultItem& item : calc.ResultItems) item.value = ClampResultValue(item.value);
}

std::string LoadCalculationAsForm(const fs::path& file, Calculation& calc) {
  static const Calculation blank = NewCalculation();
  calc = blank;
  try {
    if (ReadCalculationFile(file, calc) != FileCheck::kValid) return kNotACalculationFile;
    Engine engine;
    SettleAsForm(calc, engine);
  } catch (const PlatformFailure& failure) {
    return "kann nicht gelesen werden (Fehler-Nr. " + std::to_string(failure.number) + " - " +
           failure.description + ")";
  }
  return "";
}

LoadedCalculation LoadCalculationAsForm(const fs::path& file) {
  LoadedCalculation loaded;
  Calculation calc;
  loaded.failure = LoadCalculationAsForm(file, calc);
  if (loaded.failure.empty()) loaded.calc = std::move(calc);
  return loaded;
}

}  // namespace zelvora
