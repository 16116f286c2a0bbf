#include "model/number_text.h"

#include <gtest/gtest.h>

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

TEST(NumberTextAndValue, RoundTripToFifteenDigits) {
  for (double v : {0.1, 1.0 / 3, 12345.678901234567, 9.99999999999999e-5, 7e22, 999999.99}) {
    const double back = NumberValue(NumberText(v));
    EXPECT_NEAR(back, v, std::abs(v) * 1e-14) << v;
    EXPECT_EQ(NumberText(back), NumberText(v));
  }
}

}  // namespace
}  // namespace zelvora
