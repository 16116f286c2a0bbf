#include "cli/internal/solve.h"

#include <cmath>
#include <vector>

#include "cli/table_changes.h"

namespace zelvora {
namespace {

// The calculation with the input set to one value after another: each ApplyInputChanges starts
// from the inputs of work, which are those of the loaded calculation but for the one it sets.
struct Probe {
  const SolveRequest& request;
  Calculation work;

  double ResultAt(long long k) {
    ApplyInputChanges(work, {{request.input, InputChange::Kind::kSet, SolveGridValue(k)}});
    return work.ResultItems[request.result].value;
  }
};

// The steps scanned: 0, 1, then each about 2 % above the one before, and the last step.
std::vector<long long> ScannedSteps() {
  std::vector<long long> steps{0, 1};
  for (double k = 1; k < static_cast<double>(kSolveLastStep);) {
    k = std::max(k + 1, std::floor(k * 1.02));
    if (k >= static_cast<double>(kSolveLastStep)) break;
    steps.push_back(static_cast<long long>(k));
  }
  steps.push_back(kSolveLastStep);
  return steps;
}

}  // namespace

double SolveGridValue(long long k) {
  return static_cast<double>(k) / 100.0;
}

SolveOutcome SolveForTarget(const Calculation& loaded, const SolveRequest& request) {
  Probe probe{request, loaded};
  SolveOutcome outcome;
  outcome.low = 0;
  outcome.high = SolveGridValue(kSolveLastStep);
  outcome.resultAtLow = probe.ResultAt(0);
  outcome.resultAtHigh = probe.ResultAt(kSolveLastStep);
  const double target = request.target;
  if (outcome.resultAtLow == target) {
    outcome.value = 0;
    return outcome;
  }
  const bool rising = outcome.resultAtLow < target;
  const auto reaches = [&](long long k) {
    const double r = probe.ResultAt(k);
    return rising ? r >= target : r <= target;
  };
  static const std::vector<long long> steps = ScannedSteps();
  long long below = 0;  // a step that does not reach the target
  long long above = -1;
  for (std::size_t i = 1; i < steps.size(); ++i) {
    if (reaches(steps[i])) {
      above = steps[i];
      below = steps[i - 1];
      break;
    }
  }
  if (above < 0) return outcome;
  // Between a step that does not reach the target and one that does.
  while (above - below > 1) {
    const long long middle = below + (above - below) / 2;
    (reaches(middle) ? above : below) = middle;
  }
  // The neighbour below does not reach the target (below is it): the answer is the first of the
  // grid in its stretch.
  outcome.value = SolveGridValue(above);
  return outcome;
}

}  // namespace zelvora
