/*
 * Pins down the texts and zeros of a new calculation and two rules for amounts: ClampEntryValue
 * turns an entry outside its range into 0, and SumDetailItems carries the detail amounts, in
 * groups of five, into four input values. Label sizes in bytes serve as column counts because the
 * labels hold code page 437, one byte a character.
 */
#include "model/calculation.h"

#include <gtest/gtest.h>

#include "base/cp437.h"

namespace zelvora {
namespace {

TEST(Calculation, StartsEmptyWithItsLabels) {
  const Calculation calc = NewCalculation();
  EXPECT_EQ(calc.TitleLine, std::string(65, ' '));
  for (int i = 0; i < kInputCount; ++i) {
    EXPECT_EQ(calc.InputItems[i].label.size(), 24u) << i;
    EXPECT_EQ(calc.InputItems[i].label.back(), ' ') << i;
    EXPECT_EQ(calc.InputItems[i].value, 0);
  }
  for (int i = 0; i < kResultCount; ++i) EXPECT_EQ(calc.ResultItems[i].label.size(), 21u) << i;
  // Detail items are numbered from 1, unlike inputs and results.
  for (int i = 1; i <= kDetailCount; ++i) {
    EXPECT_EQ(calc.DetailItems[i].label, calc.DetailItems[i].defaultLabel);
    EXPECT_EQ(calc.DetailItems[i].label.size(), 24u);
  }
  EXPECT_EQ(ToUtf8(calc.InputItems[Input::kSonstigeErloese].label), "Sonstige Erlöse........ ");
  EXPECT_EQ(calc.InputItems[Input::kSonstigeErloese].label[12], '\x94');  // ö in code page 437
  EXPECT_EQ(ToUtf8(calc.InputItems[Input::kVarHerstellstueckkosten].label),
            "Var.Herstellstückkosten ");
  EXPECT_EQ(ToUtf8(calc.ResultItems[Result::kDeckungsspanne].label), "  * Deckungsspanne.%.");
  EXPECT_EQ(ToUtf8(calc.ResultItems[Result::kDbVerkaufsauflage].label), "  DB-Verkaufsauflage.");
  EXPECT_EQ(calc.DetailItems[1].label, "HK-fix 1                ");
  EXPECT_EQ(calc.DetailItems[10].label, "Hk-var. 5               ");
  EXPECT_EQ(calc.DetailItems[13].label, "So. Kosten 3            ");
  EXPECT_EQ(ToUtf8(calc.DetailItems[20].label), "Sonst. Erlöse 5         ");
  EXPECT_EQ(DetailSeparator(), std::string(33, '\xC4'));
}

TEST(ClampEntryValue, AdmitsOnlyValuesBelowOneMillionAboveZero) {
  struct Case {
    double in, out;
  };
  // Out of range gives 0, not the nearest limit, and accepted values are not rounded: 0.004 stays,
  // and so does 999999.999, though two decimals would show it as 1000000.00.
  const Case cases[] = {{999999.99, 999999.99},   {1000000, 0}, {-5, 0},
                        {0.004, 0.004},           {0, 0},       {0.5, 0.5},
                        {999999.999, 999999.999}, {1e300, 0}};
  for (const Case& c : cases) EXPECT_EQ(ClampEntryValue(c.in), c.out) << c.in;
}

TEST(SumDetailItems, FoldsPositiveGroupSumsIntoTheirInputs) {
  Calculation calc = NewCalculation();
  calc.InputItems[Input::kFixeHerstellkosten].value =
      123;  // group 1-5 all 0: the typed value stays
  calc.InputItems[Input::kVarHerstellstueckkosten].value =
      50;                                             // group 6-10 gets one amount: replaced
  calc.InputItems[Input::kSonstigeKosten].value = 9;  // group 11-15 gets two large amounts
  calc.DetailItems[8].value = 0.01;
  // Items 11 and 15 are the ends of their group, as 16 and 20 are of the next: groups shifted by
  // one would change both totals, 600000 + 500000 and 1 + 2.5.
  calc.DetailItems[11].value = 600000;
  calc.DetailItems[15].value = 500000;
  calc.DetailItems[16].value = 1;
  calc.DetailItems[20].value = 2.5;
  SumDetailItems(calc);
  EXPECT_EQ(calc.InputItems[Input::kFixeHerstellkosten].value, 123);
  EXPECT_EQ(calc.InputItems[Input::kVarHerstellstueckkosten].value, 0.01);
  EXPECT_EQ(calc.InputItems[Input::kSonstigeKosten].value, 1100000);
  EXPECT_EQ(calc.InputItems[Input::kSonstigeErloese].value, 3.5);
  // SumDetailItems does not limit the sum; 1100000 becomes 0 only when it goes through
  // ClampEntryValue.
  EXPECT_EQ(ClampEntryValue(calc.InputItems[Input::kSonstigeKosten].value), 0);
}

}  // namespace
}  // namespace zelvora
