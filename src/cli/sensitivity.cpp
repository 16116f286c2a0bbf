/*
 * Measures how far one result moves when each input is lowered and raised by the same percentage.
 * Every trial starts from a fresh copy of the loaded calculation, so changes never add up, and the
 * rows end up ordered by their larger deviation from the base.
 */
#include "cli/internal/sensitivity.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cli/table_changes.h"

namespace zelvora {
namespace {

// The result of the calculation with one input set to value, or none when the entry rule
// refuses the value.
std::optional<double> ResultWith(const Calculation& loaded, int input, double value, int result) {
  Calculation work = loaded;
  if (!ApplyInputChanges(work, {{input, InputChange::Kind::kSet, value}}).empty()) {
    return std::nullopt;
  }
  return work.ResultItems[result].value;
}

}  // namespace

// The larger deviation of the two sides, without sign; a missing side counts for nothing.
double SensitivityRow::Effect(double base) const {
  double effect = 0;
  if (minus) effect = std::fabs(minus->result - base);
  if (plus) effect = std::max(effect, std::fabs(plus->result - base));
  return effect;
}

// Rounding to 15 significant digits drops the binary tail of the product: 19.99 at -10 % gives
// 17.991.
double ChangedByPercent(double v, double percent) {
  const long double exact =
      static_cast<long double>(v) * (100.0L + static_cast<long double>(percent)) / 100.0L;
  char text[64];
  std::snprintf(text, sizeof text, "%.15Lg", exact);
  return std::strtod(text, nullptr);
}

Sensitivity ComputeSensitivity(const Calculation& loaded, int result, double percent) {
  Sensitivity s;
  s.result = result;
  s.percent = percent;
  Calculation base = loaded;
  // An empty change list takes the base through the same call as the trials it is compared with.
  ApplyInputChanges(base, {});
  s.base = base.ResultItems[result].value;
  for (int i = 0; i < kInputCount; ++i) {
    const double v = loaded.InputItems[i].value;
    // Any percentage of zero is zero, so such an input gets no row.
    if (v == 0) continue;
    SensitivityRow row;
    row.input = i;
    row.value = v;
    for (const double signedPercent : {-percent, percent}) {
      const double changed = ChangedByPercent(v, signedPercent);
      const std::optional<double> r = ResultWith(loaded, i, changed, result);
      if (!r) continue;
      (signedPercent < 0 ? row.minus : row.plus) = SensitivitySide{changed, *r};
    }
    s.rows.push_back(row);
  }
  // Stable, so inputs of equal effect keep their input order.
  std::stable_sort(s.rows.begin(), s.rows.end(),
                   [&](const SensitivityRow& a, const SensitivityRow& b) {
                     return a.Effect(s.base) > b.Effect(s.base);
                   });
  return s;
}

}  // namespace zelvora
