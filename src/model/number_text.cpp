#include "model/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zelvora {
namespace {

constexpr int kSignificantDigits = 15;

// The decimal digits of |v| rounded half up to 15 significant digits, and the power of ten of the
// first digit. The digits come from the exact decimal expansion, so a tie is a real tie.
struct Decimal {
  std::string digits;  // without trailing zeros, at least one digit
  int exponent = 0;    // v = 0.d1d2d3… × 10^(exponent + 1)
};

Decimal RoundToSignificant(double magnitude) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%.80e", magnitude);
  const std::string text(buffer);
  const std::size_t e = text.find('e');
  std::string all = text.substr(0, 1) + text.substr(2, e - 2);
  int exponent = std::atoi(text.c_str() + e + 1);

  std::string digits = all.substr(0, kSignificantDigits);
  if (all[kSignificantDigits] >= '5') {
    int i = kSignificantDigits - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, exponent};
}

}  // namespace

std::string NumberText(double v) {
  if (v == 0 || !std::isfinite(v)) return " 0";
  const std::string sign = v < 0 ? "-" : " ";
  const Decimal d = RoundToSignificant(std::fabs(v));
  const int n = static_cast<int>(d.digits.size());
  const int p = d.exponent + 1;  // digits before the decimal point

  const bool fixed = p <= kSignificantDigits && (p > 0 || n - p <= kSignificantDigits);
  if (fixed) {
    if (p >= n) return sign + d.digits + std::string(p - n, '0');
    if (p > 0) return sign + d.digits.substr(0, p) + "." + d.digits.substr(p);
    return sign + "." + std::string(-p, '0') + d.digits;
  }
  std::string text = sign + d.digits.substr(0, 1);
  if (n > 1) text += "." + d.digits.substr(1);
  const int exp = p - 1;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "D%c%02d", exp < 0 ? '-' : '+', std::abs(exp));
  return text + buffer;
}

}  // namespace zelvora
