#include "calc/decimal_rounding.h"

#include <cmath>
#include <cstdio>

namespace zelvora {

namespace {

// Every double's exact decimal expansion ends within 1074 decimals; the C library prints that many
// digits exactly.
constexpr int kExactDecimals = 1100;

// Adds one to the last digit of a decimal digit string, carrying to the left.
void IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

}  // namespace

RoundedDecimal RoundToDecimals(double v, int decimals) {
  RoundedDecimal out;
  if (!std::isfinite(v)) v = 0;
  char buffer[kExactDecimals + 400];
  std::snprintf(buffer, sizeof buffer, "%.*f", kExactDecimals, std::fabs(v));
  const std::string exact = buffer;
  const std::size_t point = exact.find('.');

  // The whole digits and the kept decimals as one digit string; the next decimal decides.
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, decimals);
  if (exact[point + 1 + decimals] >= '5') IncrementDigits(digits);

  const std::size_t wholeLength = digits.size() - decimals;
  out.whole = digits.substr(0, wholeLength);
  out.fraction = digits.substr(wholeLength);
  const std::size_t firstNonZero = out.whole.find_first_not_of('0');
  out.whole = firstNonZero == std::string::npos ? "0" : out.whole.substr(firstNonZero);
  out.negative = v < 0 && digits.find_first_not_of('0') != std::string::npos;
  return out;
}

}  // namespace zelvora
