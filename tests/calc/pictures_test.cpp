// The two number pictures and the result width rule.
#include "calc/pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zelvora {
namespace {

TEST(InputPicture, Table) {
  struct Case {
    double v;
    const char* text;
  };
  const Case cases[] = {
      {0, "     0.00"},
      {0.5, "     0.50"},
      {12, "    12.00"},
      {20, "    20.00"},
      {1000, "  1000.00"},
      {999999.99, "999999.99"},  // fills the field exactly
      {123456.789, "123456.79"},
      {0.004, "     0.00"},
      {0.125, "     0.13"},  // an exact half rounds away from zero
      {0.625, "     0.63"},
      {2.675, "     2.67"},         // really 2.67499999…
      {1.005, "     1.00"},         // really 1.00499999…
      {999999.995, "999999.99"},    // really 999999.99499999…
      {999999.996, "%1000000.00"},  // rounds up past six integer digits
      {1234567, "%1234567.00"},
      {-5, "    -5.00"},  // the sign directly before the first digit
      {-0.125, "    -0.13"},
      {-12345.5, "-12345.50"},
      {-123456, "%-123456.00"},  // the sign takes one of the places
      {-0.004, "     0.00"},     // rounds to 0: no sign
      {-0.0, "     0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(InputPicture(c.v), c.text) << c.v;
}

TEST(ResultPicture, Table) {
  struct Case {
    double v;
    const char* text;
  };
  const Case cases[] = {
      {0, "            0.000"},
      {1234567.5, "    1,234,567.500"},
      {-5, "           -5.000"},
      {999999999.999, "  999,999,999.999"},
      {-999999999, " -999,999,999.000"},
      {1200000.0 / 107, "       11,214.953"},
      {1200000.0 / 107 / 1000, "           11.215"},
      {749.0 / 60, "           12.483"},
      {535000.0 / 986, "          542.596"},
      {7490.0 / 12, "          624.167"},
      {999, "          999.000"},
      {1000, "        1,000.000"},
      {-1000, "       -1,000.000"},
      {123456, "      123,456.000"},
      {0.0625, "            0.063"},  // an exact half rounds away from zero
      {-0.0625, "           -0.063"},
      {0.0005, "            0.001"},          // really 0.000500000…01
      {1.0005, "            1.000"},          // really 1.000499999…
      {2.0005, "            2.001"},          // really 2.000500000…17
      {-0.0004, "            0.000"},         // rounds to 0: no sign
      {999999999.9996, "1,000,000,000.000"},  // passes the width rule, fills the field
      {1e10, "%10,000,000,000.000"},
      {-1e9, "%-1,000,000,000.000"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResultPicture(c.v), c.text) << c.v;
}

TEST(ClampResultValue, ClearsTenDigitWholeParts) {
  struct Case {
    double v, out;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {0, 0},
      {999999999.999, 999999999.999},
      {999999999.9996, 999999999.9996},
      {1000000000, 0},
      {1e15, 0},
      {-999999999, -999999999},
      {-999999999.5, 0},  // its whole part, rounded down, is -1000000000
      {-1e12, 0},
      {-5, -5},
      {12.483, 12.483},
      {inf, 0},
      {-inf, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ClampResultValue(c.v), c.out) << c.v;
  EXPECT_EQ(ClampResultValue(std::nan("")), 0);
}

}  // namespace
}  // namespace zelvora
