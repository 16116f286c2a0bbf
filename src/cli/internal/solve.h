// What it would take: the smallest value of an input, on the grid of its picture's two decimals
// from 0 up to the largest value the entry rule keeps, at which a result reaches a target. Each
// value tried is computed as "table --set INPUT=VALUE" computes it (ApplyInputChanges).
#pragma once

#include <optional>

#include "model/calculation.h"

namespace zelvora {

// The grid: steps of 0.01 (the input picture "######.##"), the last one below a million, which
// the entry rule no longer keeps.
inline constexpr double kSolveStep = 0.01;
inline constexpr long long kSolveLastStep = 99'999'999;  // 999999.99

struct SolveRequest {
  int input = 0;
  int result = 10;
  double target = 0;
};

struct SolveOutcome {
  std::optional<double> value;  // none: the target is reached nowhere on the grid
  // The range tried and the result at its ends.
  double low = 0, high = 0;
  double resultAtLow = 0, resultAtHigh = 0;
};

// The value of step k of the grid: k hundredths, the double nearest to that decimal.
double SolveGridValue(long long k);

// Reaching the target means at least the target where the result at 0 is below it, at most
// where it is above it; at 0 itself when it is the target. The result is piecewise smooth in the
// input, so the grid is scanned at steps growing by 2 % from 0.01, the first scanned step that
// reaches the target is narrowed by bisection with the scanned step before it, and the answer
// is checked against its neighbour below. Throws PlatformFailure where Compute does.
SolveOutcome SolveForTarget(const Calculation& loaded, const SolveRequest& request);

}  // namespace zelvora
