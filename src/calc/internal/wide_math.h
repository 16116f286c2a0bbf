// The arithmetic of the engine. Within one step the intermediates are carried in extended
// precision (LongReal: the 64-bit significand of the x87 format on x86); every value a step stores
// goes through Store, which rounds it to a double. A stored value beyond the range of a double (a
// margin over a revenue of 1D-308, say) becomes 0, as results beyond their range are cleared; a
// division by zero, which the guarded formulas never reach, ends the run as failure 11.
#pragma once

#include <cmath>

#include "base/program_end.h"

namespace zelvora {

using LongReal = long double;

inline LongReal W(double v) {
  return static_cast<LongReal>(v);
}

[[noreturn]] inline void ArithmeticFailure(int number) {
  throw FailureWithNumber(number, "computing the results");
}

// a / b; a divisor of 0 is failure 11.
inline LongReal Div(LongReal a, LongReal b) {
  if (b == 0) ArithmeticFailure(FailureNumber::DivisionByZero);
  return a / b;
}

// Rounds a step's value to the stored double; a value that does not fit (or is no number at all)
// is stored as 0, so that no admitted entry can end the run.
inline double Store(LongReal v) {
  const double d = static_cast<double>(v);
  return std::isfinite(d) ? d : 0;
}

}  // namespace zelvora
