#include "model/number_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace zelvora {
namespace {

constexpr int kSignificantDigits = 15;

// 10^0 to 10^18, all below 2^64.
constexpr std::array<std::uint64_t, 19> PowersOfTen() {
  std::array<std::uint64_t, 19> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}
constexpr std::array<std::uint64_t, 19> kPowersOfTen = PowersOfTen();

// The decimal digits of |v| rounded half up to 15 significant digits, and the power of ten of the
// first digit. The digits come from the exact decimal expansion, so a tie is a real tie.
struct Decimal {
  std::string digits;  // without trailing zeros, at least one digit
  int exponent = 0;    // v = 0.d1d2d3… × 10^(exponent + 1)
};

// The significant digits of the magnitude as "d.ddd…e±x" for the rounding to 15 digits: 18
// digits correctly rounded, or 81 of the exact expansion where those end in 500. The 18 digits lie
// within half a unit of their last place of the value, and every point halfway between two
// numbers of 15 digits has 18 digits ending in 500: only when the 18 digits are such a point can
// the value lie on its other side. The short form is several times faster to write.
std::string SignificantDigits(double magnitude) {
  char buffer[128];
  const auto end =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17)
          .ptr;
  std::string text(buffer, end);
  if (text.compare(kSignificantDigits + 1, 3, "500") == 0) {
    std::snprintf(buffer, sizeof buffer, "%.80e", magnitude);
    text = buffer;
  }
  return text;
}

// The rounding in integers, for magnitudes from 2^-13 to below 2^49 (about 0.000122 to 5.6E14):
// the magnitude is m / 2^s with a 53-bit m, and m × 10^k, for the k that gives 15 digits before
// the point, fits in 128 bits, so that the digits and the tie are exact.
std::optional<Decimal> RoundInIntegers(double magnitude) {
  using Wide = unsigned __int128;
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int binary = static_cast<int>(bits >> 52) - 1023;  // magnitude in [2^binary, 2^binary+1)
  if (binary < -13 || binary > 48) return std::nullopt;
  const Wide m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int s = 52 - binary;  // 4 to 65
  // floor(binary × log10 2): the power of ten of the first digit, or one less. Since C++20 the
  // shift of a negative value is defined and rounds down, as the floor needs.
  const int estimate = (binary * 78913) >> 18;
  int k = kSignificantDigits - 1 - estimate;  // 0 to 18
  Wide scaled = m * kPowersOfTen[k];
  if (scaled >= (Wide{kPowersOfTen[kSignificantDigits]} << s)) scaled = m * kPowersOfTen[--k];
  std::uint64_t whole = static_cast<std::uint64_t>(scaled >> s);
  const Wide rest = scaled - (Wide{whole} << s);
  if (rest >= (Wide{1} << (s - 1))) ++whole;  // half up
  int exponent = kSignificantDigits - 1 - k;
  if (whole == kPowersOfTen[kSignificantDigits]) {  // 999…95 and up: one digit more
    whole = kPowersOfTen[kSignificantDigits - 1];
    ++exponent;
  }
  char text[24];
  std::string digits(text, std::to_chars(text, text + sizeof text, whole).ptr);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return Decimal{digits, exponent};
}

Decimal RoundToSignificant(double magnitude) {
  if (std::optional<Decimal> d = RoundInIntegers(magnitude)) return *d;
  const std::string text = SignificantDigits(magnitude);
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
