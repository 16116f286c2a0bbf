// The shipped example title TOMPRENA.DAT as F6 loads it: read, its values admitted like typed
// ones and its detail sums folded in.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "base/program_end.h"
#include "files/calc_file_format.h"
#include "files/calc_file_io.h"
#include "model/calculation.h"
#include "pty_session.h"

namespace zelvora::bench {

// Loads the shipped title into calc; false, with why it cannot be, when the file is no
// calculation file or cannot be read.
inline bool LoadShippedCalculation(Calculation& calc, std::string& why) {
  calc = NewCalculation();
  try {
    if (ReadCalculationFile(DataDir() / "TOMPRENA.DAT", calc) != FileCheck::kValid) {
      why = "TOMPRENA.DAT is no calculation file";
      return false;
    }
  } catch (const PlatformFailure& failure) {
    why = "TOMPRENA.DAT cannot be read (failure " + std::to_string(failure.number) + ")";
    return false;
  }
  ClampLoadedValues(calc);
  SumDetailItems(calc);
  return true;
}

// The same for a benchmark that needs the title: false, with the benchmark skipped, when it
// cannot be loaded.
inline bool LoadShippedCalculation(benchmark::State& state, Calculation& calc) {
  std::string why;
  if (LoadShippedCalculation(calc, why)) return true;
  state.SkipWithError(why.c_str());
  return false;
}

}  // namespace zelvora::bench
