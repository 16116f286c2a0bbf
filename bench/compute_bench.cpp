// The calculation engine alone: Compute (and its two halves) on the shipped example title
// TOMPRENA.DAT and on a small hand-made calculation. No screen, no files in the timed part.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "base/program_end.h"
#include "calc/engine.h"
#include "files/calc_file_io.h"
#include "model/calculation.h"
#include "shipped_calculation.h"
#include "support/worked_examples.h"

namespace zelvora {
namespace {

// Retail price 20, 1000 copies, 40 % discount, 7 % tax, fixed production costs 5000 and 2 a
// copy, everything else 0: the break-even retail price is 7000 × 107 ÷ 60000.
Calculation SmallCalculation() {
  return testing::WorkedExampleA();
}

void RunCompute(benchmark::State& state, Calculation calc) {
  Engine engine;
  for (auto _ : state) {
    Compute(calc, engine);
    benchmark::DoNotOptimize(calc.ResultItems.data());
    benchmark::ClobberMemory();
  }
}

void BM_Compute_Shipped(benchmark::State& state) {
  Calculation calc;
  if (!bench::LoadShippedCalculation(state, calc)) return;
  Engine engine;
  Compute(calc, engine);
  // A title with a positive contribution margin: the thresholds are solved, not skipped.
  if (!(calc.ResultItems[16].value > 0)) {
    state.SkipWithError("the shipped title has no break-even price");
    return;
  }
  RunCompute(state, calc);
}
BENCHMARK(BM_Compute_Shipped)->Unit(benchmark::kNanosecond);

void BM_Compute_Small(benchmark::State& state) {
  Calculation calc = SmallCalculation();
  Engine engine;
  Compute(calc, engine);
  if (std::fabs(calc.ResultItems[16].value - 7000.0 * 107 / 60000) > 1e-9) {
    state.SkipWithError("the small calculation gives another break-even price");
    return;
  }
  RunCompute(state, calc);
}
BENCHMARK(BM_Compute_Small)->Unit(benchmark::kNanosecond);

// The halves on the shipped title: the 21 steps of the core, then the ten thresholds.
void BM_ComputeCore_Shipped(benchmark::State& state) {
  Calculation calc;
  if (!bench::LoadShippedCalculation(state, calc)) return;
  Engine engine;
  for (auto _ : state) {
    ComputeCore(calc, engine);
    benchmark::DoNotOptimize(calc.ResultItems.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComputeCore_Shipped)->Unit(benchmark::kNanosecond);

void BM_SolveThresholds_Shipped(benchmark::State& state) {
  Calculation calc;
  if (!bench::LoadShippedCalculation(state, calc)) return;
  Engine engine;
  ComputeCore(calc, engine);
  for (auto _ : state) {
    SolveThresholds(calc, engine);
    benchmark::DoNotOptimize(calc.ResultItems.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SolveThresholds_Shipped)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace zelvora
