#include "calc/engine.h"

namespace zelvora {

// Placeholder until the engine is built: every result stays 0.
void ComputeCore(Calculation&, Engine&) {}
void SolveThresholds(Calculation&, Engine&) {}
void Compute(Calculation& calc, Engine& engine) {
  ComputeCore(calc, engine);
  SolveThresholds(calc, engine);
}

}  // namespace zelvora
