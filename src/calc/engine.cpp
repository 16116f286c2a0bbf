// Compute runs the core calculation and the threshold solvers; the per-copy view divides the money
// results by the sales print run.
#include "calc/engine.h"

#include "calc/internal/wide_math.h"

namespace zelvora {

void Compute(Calculation& calc, Engine& engine) {
  ComputeCore(calc, engine);
  SolveThresholds(calc, engine);
}

void DivideResultsPerCopy(Calculation& calc) {
  const double copies = calc.InputItems[Input::kVerkaufsauflage].value;
  if (!(copies > 0)) return;
  // Percentages (8, 11), the print run (14), the multiplier (15) and the thresholds stay.
  static constexpr int kMoneyResults[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13};
  for (int k : kMoneyResults) {
    double& r = calc.ResultItems[k].value;
    r = Store(W(r) / W(copies));
  }
}

}  // namespace zelvora
