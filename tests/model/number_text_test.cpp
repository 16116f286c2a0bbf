#include "model/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/random_cases.h"

namespace zelvora {
namespace {

TEST(NumberText, WritesShortestTextWithSignPosition) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, " 0"},
      {12.5, " 12.5"},
      {-0.5, "-.5"},
      {1000, " 1000"},
      {0.00000025, " .00000025"},
      {1e14, " 100000000000000"},
      {1e15, " 1D+15"},
      {1234567890123456, " 1.23456789012346D+15"},
      {0.0123456789012345, " 1.23456789012345D-02"},
      {-1.5e-20, "-1.5D-20"},
      {1234.5, " 1234.5"},
      {-2.25, "-2.25"},
      {-2, "-2"},
      {0.1 + 0.7, " .8"},
      {0.5, " .5"},
      {0.001, " .001"},
      {123456789012345, " 123456789012345"},
      {1e100, " 1D+100"},
      {2.5e-300, " 2.5D-300"},
      // A tie at the sixteenth digit rounds up, not to even.
      {1234567890123445, " 1.23456789012345D+15"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

// NumberText written from the value's exact decimal expansion alone, 81 significant digits of
// it, rounded half up at the 15th: the reference for the faster writing.
std::string ExpansionNumberText(double v) {
  if (v == 0 || !std::isfinite(v)) return " 0";
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "%.80e", std::fabs(v));
  const std::string text(buffer);
  const std::size_t e = text.find('e');
  const std::string all = text.substr(0, 1) + text.substr(2, e - 2);
  int exponent = std::atoi(text.c_str() + e + 1);
  std::string digits = all.substr(0, 15);
  if (all[15] >= '5') {
    int i = 14;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
      digits[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++digits[static_cast<std::size_t>(i)];
    } else {
      digits = "1" + digits.substr(0, 14);
      ++exponent;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const std::string sign = v < 0 ? "-" : " ";
  const int n = static_cast<int>(digits.size()), p = exponent + 1;
  if (p <= 15 && (p > 0 || n - p <= 15)) {
    if (p >= n) return sign + digits + std::string(static_cast<std::size_t>(p - n), '0');
    if (p > 0)
      return sign + digits.substr(0, static_cast<std::size_t>(p)) + "." +
             digits.substr(static_cast<std::size_t>(p));
    return sign + "." + std::string(static_cast<std::size_t>(-p), '0') + digits;
  }
  std::string out = sign + digits.substr(0, 1);
  if (n > 1) out += "." + digits.substr(1);
  std::snprintf(buffer, sizeof buffer, "D%c%02d", p - 1 < 0 ? '-' : '+', std::abs(p - 1));
  return out + buffer;
}

TEST(NumberText, SameAsFromTheExactExpansionAtAndAroundEveryKindOfTie) {
  std::mt19937_64 random(1503);
  std::vector<double> values;
  const auto withNeighbours = [&](double v) {
    values.push_back(v);
    values.push_back(std::nextafter(v, 0.0));
    values.push_back(std::nextafter(v, 1e308));
  };
  for (int i = 0, cases = testing::RandomCases(20000); i < cases; ++i) {
    // Exact ties at the 16th digit: a whole number of 16 digits ending in 5, and 15 digits and a
    // half, scaled by powers of two, which keep them exact.
    const auto n = static_cast<double>(100000000000000ULL + random() % 900000000000000ULL);
    withNeighbours(std::ldexp(n * 10 + 5, -static_cast<int>(random() % 4)));
    withNeighbours(n + 0.5);
    // Decimal texts near a tie, read as the nearest double, at every scale.
    char text[64];
    std::snprintf(text, sizeof text, "%.0f%s5e%d", n, random() % 2 ? "" : "4999",
                  static_cast<int>(random() % 60) - 30);
    withNeighbours(std::strtod(text, nullptr));
    // Exact ties at every scale: an odd number of halves of 2^-k, in the decade where its 15th
    // digit has the place of 10^-k, lies halfway between two numbers of 15 digits.
    const int k = static_cast<int>(random() % 20);
    const double inDecade =
        std::pow(10.0, 14 - k) * (1 + static_cast<double>(random() % 9000) / 1000);
    const double odd = std::floor(std::ldexp(inDecade, k + 1) / 2) * 2 + 1;
    withNeighbours(std::ldexp(odd, -(k + 1)));
    // Values spread evenly over the orders of magnitude.
    withNeighbours(std::pow(10.0, static_cast<double>(random() % 2600) / 100 - 8));
    // Any finite bit pattern, and plain amounts of money.
    const double any = std::bit_cast<double>(random());
    if (std::isfinite(any)) values.push_back(any);
    values.push_back(static_cast<double>(random() % 100000000) / 100);
  }
  for (double v : {9.9999999999999995e14, 999999999999999.5, 0.1, 1e15, 1e-300, 5e-324,
                   1.7976931348623157e308}) {
    withNeighbours(v);
    withNeighbours(-v);
  }
  for (double v : values)
    ASSERT_EQ(NumberText(v), ExpansionNumberText(v)) << std::bit_cast<std::uint64_t>(v);
}

TEST(NumberValue, ReadsNumbersTheWayTheFieldsNeed) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"  12.5   ", 12.5},
      {"1,5", 1},
      {"", 0},
      {"         ", 0},
      {"1.5D3", 1500},
      {"1.5d3", 1500},
      {"1.5E3", 1500},
      {"1 2", 12},
      {"12abc", 12},
      {"-5", -5},
      {"+7", 7},
      {"&H10", 16},
      {"&O17", 15},
      {"&17", 15},
      {".5", 0.5},
      {"abc", 0},
      {"1E400", 0},
      {"-1E400", 0},
      {"1E-400", 0},
      {"1.2.3", 1.2},
      {"12,50", 12},
      {"\t3\r\n", 3},
      {"2E0000000003", 2000},
      {" 1.23456789012346D+15 ", 1.23456789012346e15},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberValue(c.text), c.value) << '"' << c.text << '"';
}

// Plain decimal lines, the usual content of a file, read to the correctly rounded double (as the
// C library reads them), with blanks around them or a sign in front, however many digits.
TEST(NumberValue, PlainDecimalsAreTheCorrectlyRoundedDouble) {
  std::mt19937_64 random(20261225);
  std::vector<std::string> texts{" 24 ", " -.5 ", "+3", " 1. ", "-0",  "6629.3499999999995",
                                 "0.1",  ".",     "-",  "+",    " . ", "00012.50000",
                                 "1e5",  "1 5"};
  for (int i = 0; i < 20000; ++i) {
    std::string text = i % 3 == 0 ? " " : "";
    if (i % 5 == 0) text += '-';
    const int digits = 1 + static_cast<int>(random() % 22);
    const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    texts.push_back(text + (i % 2 == 0 ? " " : ""));
  }
  for (const std::string& text : texts) {
    std::string compact;
    for (const char c : text) {
      if (c != ' ') compact += c;
    }
    const double expected = std::strtod(compact.c_str(), nullptr);
    const bool plain = compact.find_first_not_of("+-.0123456789") == std::string::npos;
    if (plain) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(NumberValue(text)),
                std::bit_cast<std::uint64_t>(expected))
          << '"' << text << '"';
    }
  }
  EXPECT_EQ(NumberValue("1e5"), 100000);
  EXPECT_EQ(NumberValue("1 5"), 15);
}

TEST(NumberTextAndValue, RoundTripToFifteenDigits) {
  for (double v : {0.1, 1.0 / 3, 12345.678901234567, 9.99999999999999e-5, 7e22, 999999.99}) {
    const double back = NumberValue(NumberText(v));
    EXPECT_NEAR(back, v, std::abs(v) * 1e-14) << v;
    EXPECT_EQ(NumberText(back), NumberText(v));
  }
}

}  // namespace
}  // namespace zelvora
