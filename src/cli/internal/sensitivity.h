// Which input moves a result most: every input whose value is not 0, changed by -p % and +p %,
// each side computed as "table --set INPUT=VALUE" computes it (ApplyInputChanges), the rows
// ordered by the larger of their two effects on the result, largest first.
#pragma once

#include <optional>
#include <vector>

#include "model/calculation.h"

namespace zelvora {

// One side of a row: the changed value and the result; none where the entry rule would not keep
// the changed value.
struct SensitivitySide {
  double value = 0;
  double result = 0;
};

struct SensitivityRow {
  int input = 0;
  double value = 0;  // the input's value after loading
  std::optional<SensitivitySide> minus, plus;
  // The larger of |result - base| of the two sides (0 when neither has one).
  double Effect(double base) const;
};

struct Sensitivity {
  int result = 10;      // Gewinn
  double percent = 10;  // p
  double base = 0;      // the result of the calculation as loaded
  std::vector<SensitivityRow> rows;
};

// v changed by percent % (negative for the minus side), to 15 significant digits: the decimal a
// person would type (19.9 - 10 % is 17.91, not 17.910000000000004).
double ChangedByPercent(double v, double percent);

// The sensitivity of a calculation as the form holds it after loading. Throws PlatformFailure
// where Compute does.
Sensitivity ComputeSensitivity(const Calculation& loaded, int result, double percent);

}  // namespace zelvora
