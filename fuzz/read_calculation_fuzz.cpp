// Fuzzes the reading of a calculation file: any bytes are split into lines, taken into a
// Calculation, admitted and computed. The title keeps its width when the file is valid, labels
// keep theirs, and no value or result is ever infinite or NaN.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/program_end.h"
#include "calc/engine.h"
#include "files/calc_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelvora;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Calculation calc = NewCalculation();
  const FileCheck check = ApplyCalculationLines(SplitFileLines(bytes), calc);
  if (check == FileCheck::kValid && calc.TitleLine.size() != kTitleWidth) std::abort();
  if (check != FileCheck::kValid) return 0;
  ClampLoadedValues(calc);
  for (int i = 1; i <= kDetailCount; ++i) {
    if (calc.DetailItems[i].label.size() != kDetailLabelWidth) std::abort();
    const double v = calc.DetailItems[i].value;
    if (!(v >= 0 && v < 1e6)) std::abort();
  }
  for (const auto& item : calc.InputItems) {
    if (!(item.value >= 0 && item.value < 1e6)) std::abort();
  }
  Engine engine;
  try {
    Compute(calc, engine);
  } catch (const PlatformFailure&) {
    std::abort();  // admitted values never make the engine fail
  }
  for (const auto& item : calc.ResultItems) {
    if (!std::isfinite(item.value)) std::abort();
  }
  return 0;
}
