// The exact decimal sum of the table's sum row: texts as the table prints them, added without
// rounding.
#include "cli/internal/decimal_sum.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelvora {
namespace {

// Adds printed amounts to a DecimalSum and compares the text it gives back character by character,
// so an error in the last place shows. The rows vary marks, grouping, padding, signs and
// exponents, while the second test drives one sum through many additions and reads it in between.
TEST(DecimalSum, AddsTheTextsExactly) {
  struct Case {
    std::vector<const char*> texts;
    char readPoint;  // the decimal mark of the texts
    char point;      // and of the sum
    int decimals;
    char group;
    std::string sum;
  };
  // The decimals are a minimum: 246060.09 and -0.09 give 246060 with 0 and 246060.00 with 2, while
  // longer fractions are kept whole. Leading spaces and a leading % are skipped.
  const Case cases[] = {
      {{}, '.', '.', 0, 0, "0"},
      {{}, '.', '.', 2, 0, "0.00"},
      {{"0.1", "0.2"}, '.', '.', 0, 0, "0.3"},
      {{"0.1", "0.2"}, '.', ',', 0, 0, "0,3"},
      {{"0,1", "0,2"}, ',', ',', 0, 0, "0,3"},
      {{"246060.09", "-0.09"}, '.', '.', 0, 0, "246060"},
      {{"246060.09", "-0.09"}, '.', '.', 2, 0, "246060.00"},
      {{"-785.0467289719618", "4214.953271028038"}, '.', '.', 0, 0, "3429.9065420560762"},
      {{"1", "-1.5"}, '.', '.', 0, 0, "-0.5"},
      {{"-0.25", "0.25"}, '.', '.', 3, 0, "0.000"},
      {{"999999999.999", "0.001"}, '.', '.', 3, ',', "1,000,000,000.000"},
      {{"-1,234.500", "      -5.000"}, '.', '.', 3, ',', "-1,239.500"},
      {{"%1000000.00", "     0.50"}, '.', '.', 2, 0, "1000000.50"},
      {{"1.5e-20", "1e-20"}, '.', '.', 0, 0, "0.000000000000000000025"},
      {{"4.9e-324"}, '.', '.', 0, 0, "0." + std::string(323, '0') + "49"},
      {{"1e+30", "-1"}, '.', '.', 0, ',', "999,999,999,999,999,999,999,999,999,999"},
  };
  for (const Case& c : cases) {
    DecimalSum sum;
    for (const char* text : c.texts) sum.Add(text, c.readPoint);
    EXPECT_EQ(sum.Text(c.point, c.decimals, c.group), c.sum) << c.sum;
  }
}

TEST(DecimalSum, ManyAmountsCarryAcrossLimbs) {
  DecimalSum sum;
  for (int i = 0; i < 100000; ++i) sum.Add("999999999.999");
  // 100000 times 999999999.999 is 10^14 less 100.
  EXPECT_EQ(sum.Text(), "99999999999900");
  // Taking away twice as much turns the sum into its exact negative, through zero.
  for (int i = 0; i < 200000; ++i) sum.Add("-999999999.999");
  EXPECT_EQ(sum.Text('.', 3, ','), "-99,999,999,999,900.000");
}

}  // namespace
}  // namespace zelvora
