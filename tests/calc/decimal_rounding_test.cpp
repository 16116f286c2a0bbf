// RoundToDecimals against a plain rounding on the full decimal expansion of the value, on
// millions of random values, exact halves and their neighbours.
#include "calc/internal/decimal_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "support/random_cases.h"

namespace zelvora {
namespace {

// The decimal expansion of |v| to `decimals` + 1 places, cut, not rounded. printf rounds
// correctly, so a print with 40 more places gives the exact digits unless the places after the
// wanted ones are all 0 or all 9 (a rounding may then have carried into them); only then is the
// whole expansion printed, which all 1074 places of a double fit into.
std::string ExactDigits(double v, int decimals) {
  static char buffer[1500];
  const int wanted = decimals + 1;
  std::snprintf(buffer, sizeof buffer, "%.*f", wanted + 40, std::fabs(v));
  std::string text = buffer;
  const std::string after = text.substr(text.find('.') + 1 + static_cast<std::size_t>(wanted));
  if (after.find_first_not_of('0') == std::string::npos ||
      after.find_first_not_of('9') == std::string::npos) {
    std::snprintf(buffer, sizeof buffer, "%.*f", 1100, std::fabs(v));
    text = buffer;
  }
  return text.substr(0, text.find('.') + 1 + static_cast<std::size_t>(wanted));
}

// The reference: the value's exact decimal expansion, the digit after the kept ones decides.
RoundedDecimal ReferenceRound(double v, int decimals) {
  RoundedDecimal out;
  if (!std::isfinite(v)) v = 0;
  const std::string exact = ExactDigits(v, decimals);
  const std::size_t point = exact.find('.');
  const auto kept = static_cast<std::size_t>(decimals);
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, kept);
  if (exact[point + 1 + kept] >= '5') {
    bool carried = true;
    for (auto it = digits.rbegin(); it != digits.rend() && carried; ++it) {
      carried = *it == '9';
      *it = carried ? '0' : static_cast<char>(*it + 1);
    }
    if (carried) digits.insert(digits.begin(), '1');
  }
  const std::size_t wholeLength = digits.size() - kept;
  out.whole = digits.substr(0, wholeLength);
  out.fraction = digits.substr(wholeLength);
  const std::size_t firstNonZero = out.whole.find_first_not_of('0');
  out.whole = firstNonZero == std::string::npos ? "0" : out.whole.substr(firstNonZero);
  out.negative = v < 0 && digits.find_first_not_of('0') != std::string::npos;
  return out;
}

std::string Show(const RoundedDecimal& r) {
  return (r.negative ? "-" : "") + r.whole + "." + r.fraction;
}

// Compares one value and stops the test after a few differences.
class AgainstReference : public ::testing::Test {
 protected:
  void Check(double v, int decimals) {
    const std::string got = Show(RoundToDecimals(v, decimals));
    const std::string want = Show(ReferenceRound(v, decimals));
    if (got != want && ++failures_ <= 10) {
      ADD_FAILURE() << "value " << Hex(v) << " to " << decimals << " decimals: " << got
                    << ", expected " << want;
    }
    ++checked_;
  }
  static std::string Hex(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
  }
  std::mt19937_64 random_{20261224};
  int failures_ = 0;
  long checked_ = 0;
};

TEST(RoundToDecimals, Table) {
  struct Case {
    double v;
    int decimals;
    const char* expected;
  };
  const Case cases[] = {
      {0.125, 2, "0.13"},
      {-0.125, 2, "-0.13"},
      {2.675, 2, "2.67"},
      {1.005, 2, "1.00"},
      {0.5, 0, "1."},
      {-0.4, 0, "0."},
      {-0.0004, 3, "0.000"},
      {999.9995, 3, "1000.000"},
      {1e20, 2, "100000000000000000000.00"},
      {NAN, 2, "0.00"},
      {INFINITY, 3, "0.000"},
      {123456789.0625, 3, "123456789.063"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(RoundToDecimals(c.v, c.decimals)), c.expected) << c.v << " to " << c.decimals;
  }
}

// Random magnitudes from 1e-8 to 1e17, both signs, the decimals the pictures use.
TEST_F(AgainstReference, RandomValuesAtPictureDecimals) {
  std::uniform_real_distribution<double> exponent(-8, 17);
  std::uniform_real_distribution<double> mantissa(1, 10);
  const int cases = testing::RandomCases(1'500'000);
  for (int i = 0; i < cases; ++i) {
    const double v = mantissa(random_) * std::pow(10.0, std::floor(exponent(random_)));
    Check(i % 2 ? v : -v, 2 + i % 4 / 2);
  }
  EXPECT_EQ(checked_, cases);
}

// Every count of decimals the function takes, on random bit patterns of finite doubles.
TEST_F(AgainstReference, RandomBitPatternsAtEveryDecimalCount) {
  std::uniform_int_distribution<int> decimals(0, 20);
  for (int i = 0, cases = testing::RandomCases(500'000); i < cases; ++i) {
    double v;
    do {
      const std::uint64_t bits = random_();
      std::memcpy(&v, &bits, sizeof v);
    } while (!std::isfinite(v));
    // Shrink most of them into the range where digits matter.
    int unused = 0;
    if (i % 4 != 0) v = std::ldexp(std::frexp(v, &unused), static_cast<int>(random_() % 90) - 30);
    Check(v, decimals(random_));
  }
}

// Exact halves (odd multiples of 2^-(d+1) are halves at d decimals) and the values a few units in
// the last place beside them; and the doubles nearest to decimal halves such as 2.675, which lie
// just above or below the half.
TEST_F(AgainstReference, HalvesAndTheirNeighbours) {
  std::uniform_int_distribution<int> decimals(0, 6);
  std::uniform_int_distribution<std::uint64_t> whole(0, 10'000'000);
  for (int i = 0, cases = testing::RandomCases(250'000); i < cases; ++i) {
    const int d = decimals(random_);
    const double half = std::ldexp(static_cast<double>(2 * (random_() % (1ULL << 40)) + 1),
                                   -(d + 1) - static_cast<int>(random_() % 20));
    double below = half, above = half;
    for (int step = 0; step < 3; ++step) {
      Check(below, d);
      Check(-above, d);
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, INFINITY);
    }
    char text[64];
    const int dd = 1 + i % 3;
    std::snprintf(text, sizeof text, "%llu.%0*llu5",
                  static_cast<unsigned long long>(whole(random_)), dd,
                  static_cast<unsigned long long>(random_() % 1000) % (dd == 1   ? 10
                                                                       : dd == 2 ? 100
                                                                                 : 1000));
    const double near = std::strtod(text, nullptr);
    Check(near, dd);
    Check(std::nextafter(near, 0.0), dd);
    Check(std::nextafter(near, INFINITY), dd);
  }
  EXPECT_EQ(failures_, 0);
}

}  // namespace
}  // namespace zelvora
