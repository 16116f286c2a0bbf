/*
 * Checks how typed amounts are read: with a comma present, the dots before it drop out and it
 * becomes the decimal point; without one, a dot is the decimal point, so "1.000" is 1.
 */
#include "model/typed_number.h"

#include <gtest/gtest.h>

#include "model/number_text.h"

namespace zelvora {
namespace {

TEST(TypedNumber, CommaIsTheDecimalMarkAndDotsBeforeItGroupThousands) {
  struct Case {
    const char* typed;
    double value;
  };
  // After the first comma, a second comma or a dot ends the number: "1,234.5" gives 1.234.
  const Case cases[] = {
      {"19,90    ", 19.9}, {"1.234,50 ", 1234.5},
      {"1.5      ", 1.5},  {"12,50", 12.5},
      {",5", 0.5},         {"1.000.000,1", 1000000.1},
      {"12.50", 12.5},     {"1,2,3", 1.2},
      {"  7,25  ", 7.25},  {"1,5D2", 150},
      {"-3,5", -3.5},      {"abc", 0},
      {"1,234.5", 1.234},  {"", 0},
      {"1.000", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TypedNumberValue(c.typed), c.value) << '"' << c.typed << '"';
}

TEST(TypedNumber, FilesKeepReadingTheCommaAsTheEnd) {
  // The rule for texts from files is left as it was.
  EXPECT_EQ(NumberValue("12,50"), 12);
  EXPECT_EQ(WithDecimalPoint("1.234,50 "), "1234.50 ");
  EXPECT_EQ(WithDecimalPoint("1.5"), "1.5");
}

}  // namespace
}  // namespace zelvora
