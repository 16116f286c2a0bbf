#include "calc/internal/decimal_rounding.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace zelvora {

namespace {

// Every double's exact decimal expansion ends within 1074 decimals; the C library prints that many
// digits exactly.
constexpr int kExactDecimals = 1100;

// Powers of ten up to 10^22 are exact doubles.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Below this the scaled value has at least one binary place after the point.
constexpr double kFastLimit = 0x1p52;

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

// The kept digits (whole digits and decimals as one string) split into the result.
RoundedDecimal FromDigits(const std::string& digits, int decimals, bool negativeValue) {
  RoundedDecimal out;
  const std::size_t wholeLength = digits.size() - static_cast<std::size_t>(decimals);
  out.whole = digits.substr(0, wholeLength);
  out.fraction = digits.substr(wholeLength);
  const std::size_t firstNonZero = out.whole.find_first_not_of('0');
  out.whole = firstNonZero == std::string::npos ? "0" : out.whole.substr(firstNonZero);
  out.negative = negativeValue && digits.find_first_not_of('0') != std::string::npos;
  return out;
}

// Rounds on the value's full decimal expansion; right for every double, but slow.
RoundedDecimal RoundOnExpansion(double v, int decimals) {
  char buffer[kExactDecimals + 400];
  std::snprintf(buffer, sizeof buffer, "%.*f", kExactDecimals, std::fabs(v));
  const std::string exact = buffer;
  const std::size_t point = exact.find('.');
  const auto kept = static_cast<std::size_t>(decimals);
  // The whole digits and the kept decimals as one digit string; the next decimal decides.
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, kept);
  if (exact[point + 1 + kept] >= '5') IncrementDigits(digits);
  return FromDigits(digits, decimals, v < 0);
}

// Whether the exact product a × scale, whose rounded value is scaled = whole + part, has a
// fractional part of at least one half. The product's rounding error is exact through fma, and
// part − 0.5 is exact too, so the comparison decides a tie on the true value.
bool AtLeastHalfExactly(double a, double scale, double scaled, double part) {
  const double error = std::fma(a, scale, -scaled);
  return part - 0.5 >= -error;
}

}  // namespace

// The fast path below stays because the plain rounding on the expansion alone misses the Enter
// budget (CPU at most sc's): BM_EnterCpuZelvora took 927 µs against sc's 441 µs on 2 cores with
// every number rounded on its expansion, 207 µs with this path.
RoundedDecimal RoundToDecimals(double v, int decimals) {
  if (!std::isfinite(v)) v = 0;
  const double a = std::fabs(v);
  const double scale = kPowersOfTen[decimals];
  const double scaled = a * scale;
  if (!(scaled < kFastLimit)) return RoundOnExpansion(v, decimals);

  // The rounded product lies within half a unit in the last place of the true one, so only a
  // part within a few units of one half can be on the other side of it.
  const double whole = std::floor(scaled);
  const double part = scaled - whole;
  const double nearHalf = scaled * 0x1p-50;
  const bool up =
      std::fabs(part - 0.5) <= nearHalf ? AtLeastHalfExactly(a, scale, scaled, part) : part > 0.5;
  const std::uint64_t rounded = static_cast<std::uint64_t>(whole) + (up ? 1 : 0);

  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, rounded).ptr;
  std::string digits(text, end);
  const auto minimum = static_cast<std::size_t>(decimals) + 1;
  if (digits.size() < minimum) digits.insert(0, minimum - digits.size(), '0');
  return FromDigits(digits, decimals, v < 0);
}

}  // namespace zelvora
