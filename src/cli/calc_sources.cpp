#include "cli/calc_sources.h"

#include <algorithm>

#include "base/collation.h"
#include "base/messages.h"
#include "base/program_end.h"
#include "calc/pictures.h"
#include "files/calc_file_io.h"
#include "files/calc_file_names.h"

namespace zelvora {

namespace fs = std::filesystem;

std::vector<fs::path> CalculationFilesIn(const fs::path& dir) {
  struct Found {
    std::string base;  // code page 437
    std::string name;  // as the file system holds it
  };
  std::vector<Found> found;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  const auto fail = [&] { return FailureFromErrno(ec.value(), "listing " + dir.string()); };
  if (ec) throw fail();
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) throw fail();
    std::error_code kindError;
    if (!it->is_regular_file(kindError) || kindError) continue;
    std::string name = it->path().filename().string();
    if (auto base = CalculationBaseName(name)) found.push_back({std::move(*base), std::move(name)});
  }
  if (ec) throw fail();
  // The order of the title list: German dictionary order of the base names, names that collate
  // equal in byte order.
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.name < b.name; });
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return ASMCOLLATE(a.base, b.base) == kCollatesBefore;
  });
  std::vector<fs::path> files;
  files.reserve(found.size());
  for (const Found& f : found) files.push_back(dir / f.name);
  return files;
}

std::string FailureText(const PlatformFailure& failure) {
  return "Fehler-Nr. " + std::to_string(failure.number) + " - " + failure.description;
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
    if (ReadCalculationFile(file, calc) != FileCheck::kValid) {
      return std::string(kWrongCalculationFile);
    }
    Engine engine;
    SettleAsForm(calc, engine);
  } catch (const PlatformFailure& failure) {
    return std::string(kFileUnreadable) + " (" + FailureText(failure) + ")";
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
