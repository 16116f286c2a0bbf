// Rounding a double to a number of decimals on its exact decimal value. Ties (an exact half, such
// as 0.125 to two decimals) round away from zero; 2.675 is really 2.67499999… and rounds down.
#pragma once

#include <string>

namespace zelvora {

struct RoundedDecimal {
  bool negative = false;  // false when the rounded value is 0, so that no "-0" appears
  std::string whole;      // the digits before the point, at least "0"
  std::string fraction;   // exactly the requested number of decimals
};

// v rounded to the given number of decimals (0 to 20). A value that is no finite number gives 0.
RoundedDecimal RoundToDecimals(double v, int decimals);

}  // namespace zelvora
