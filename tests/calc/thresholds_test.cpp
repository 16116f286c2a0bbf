// SolveThresholds: the guards and branches of the two-case scheme, worked out by hand.
#include <gtest/gtest.h>

#include "calc/engine.h"
#include "engine_fixture.h"

namespace zelvora {
namespace {

using testing::ExampleA;
using testing::WithInputs;

double R(const Calculation& calc, int k) {
  return calc.ResultItems[k].value;
}

TEST(SolveThresholds, NoInvestmentLeavesEveryThresholdZero) {
  Calculation calc = WithInputs({});
  for (int k = 16; k <= 25; ++k) calc.ResultItems[k].value = 99;  // stale values are cleared
  Engine engine;
  Compute(calc, engine);
  for (int k = 16; k <= 25; ++k) EXPECT_EQ(R(calc, k), 0) << k;
  // The auxiliary values are computed all the same: tax base 100, no rates charged.
  EXPECT_DOUBLE_EQ(engine.NetFactor, 0.01);
  EXPECT_EQ(engine.RatesLeft, 100);
  EXPECT_DOUBLE_EQ(engine.ProfitShare, 1);
  EXPECT_DOUBLE_EQ(engine.OverheadShare, 1);

  // Other revenue of 500 makes the investment negative, although the costs of the run (1000
  // distribution for 1000 copies, less the 500) would give the price solvers a solution.
  Calculation gain = WithInputs({{Input::kLadenpreis, 20},
                                 {Input::kVerkaufsauflage, 1000},
                                 {Input::kVertriebsstueckkosten, 1},
                                 {Input::kSonstigeErloese, 500}});
  Compute(gain, engine);
  EXPECT_EQ(R(gain, 12), -500);
  EXPECT_EQ(engine.RunCosts, 500);
  for (int k = 16; k <= 25; ++k) EXPECT_EQ(R(gain, k), 0) << k;
}

TEST(SolveThresholds, WithoutPlannedSalesPriceSolversGiveZeroAndBreakEvenIsTheSalesQuantity) {
  // Example A without copies sold but with 100 free copies.
  Calculation calc = WithInputs({{Input::kLadenpreis, 20},
                                 {Input::kFreiexemplare, 100},
                                 {Input::kRabattsatz, 40},
                                 {Input::kFixeHerstellkosten, 5000},
                                 {Input::kVarHerstellstueckkosten, 2},
                                 {Input::kMehrwertsteuersatz, 7}});
  Engine engine;
  Compute(calc, engine);
  for (int k : {16, 18, 19, 24}) EXPECT_EQ(R(calc, k), 0) << k;
  // 5000 fixed plus 200 for the free copies, over 1200/107 − 2 per copy.
  const double quantity = 556400.0 / 986.0;
  for (int k : {17, 20, 21, 22, 23, 25}) EXPECT_DOUBLE_EQ(R(calc, k), quantity) << k;
  EXPECT_EQ(R(calc, 20), R(calc, 22));
  EXPECT_EQ(R(calc, 21), R(calc, 23));
}

// A first case without a positive quotient ends the solver, even where the second case would have
// given one.
TEST(SolveThresholds, FirstCaseWithoutSolutionEndsTheSolver) {
  // A creditable royalty of 60 % of the retail price exceeds the coverage of the price: every
  // first-case denominator is negative, while the second cases (guarantee as an amount) are not.
  Calculation royalty = ExampleA();
  royalty.InputItems[Input::kHonorarsatzLpAnr].value = 60;
  royalty.InputItems[Input::kHonorargarantieAnr].value = 50000;
  Engine engine;
  Compute(royalty, engine);
  EXPECT_GT(engine.ProfitShare * 1000, 0);  // the second-case denominator of 16 would be positive
  for (int k = 16; k <= 25; ++k) EXPECT_EQ(R(royalty, k), 0) << k;

  // Other revenue of 6000 makes the quantity-independent costs negative (5000 − 6000): the
  // quantity solvers end in their first case. The price solvers and Deckungsauflage still have a
  // positive first case; there the earned royalty 0 is below the guarantee of 2000, so they take
  // their second case.
  Calculation revenue = ExampleA();
  revenue.InputItems[Input::kSonstigeErloese].value = 6000;
  revenue.InputItems[Input::kHonorargarantieAnr].value = 2000;
  Compute(revenue, engine);
  EXPECT_EQ(R(revenue, 12), 3000);
  for (int k : {17, 22, 23, 25}) EXPECT_EQ(R(revenue, k), 0) << k;
  // (2000 + 1000) × 107 ÷ 60000
  for (int k : {16, 18, 19, 24}) EXPECT_DOUBLE_EQ(R(revenue, k), 5.35) << k;
  // (1000 + 2000) ÷ (1200/107)
  for (int k : {20, 21}) EXPECT_DOUBLE_EQ(R(revenue, k), 267.5) << k;
}

// Retail price 10 without discount or tax, so that a unit of price brings exactly 1 per copy;
// 1000 copies, 5000 fixed production, 4 a copy, a creditable royalty of 1 a copy. In the first
// case the quantity solvers give 1000 copies and the price solvers 10, where the royalty earned
// is exactly 1000.
Calculation GuaranteeCase(double guarantee) {
  return WithInputs({{Input::kLadenpreis, 10},
                     {Input::kVerkaufsauflage, 1000},
                     {Input::kFixeHerstellkosten, 5000},
                     {Input::kVarHerstellstueckkosten, 4},
                     {Input::kHonorarstueckkoAnr, 1},
                     {Input::kHonorargarantieAnr, guarantee}});
}

TEST(SolveThresholds, GuaranteeTestKeepsTheFirstCaseOnEquality) {
  struct Case {
    double guarantee;
    double price;        // 16, 18, 19, 24
    double quantity;     // 17, 22, 23, 25
    double runQuantity;  // 20, 21
    bool exact;
    // The case that decided the last solver (25): its denominator and numerator stay behind.
    double denominator, numerator;
  };
  const Case cases[] = {
      // Earned royalty equals the guarantee: the first case stands.
      // (At the kink both cases give the same quotient; the scratch values tell them apart.)
      {1000, 10, 1000, 1000, true, 5, 5000},
      // Just above: the second case, with the guarantee added to the amount to be covered.
      {1000.5, 10000.5 / 1000, 6000.5 / 6, 10000.5 / 10, false, 6, 6000.5},
      // Below: the first case stands.
      {999, 10, 1000, 1000, true, 5, 5000},
  };
  for (const Case& c : cases) {
    Calculation calc = GuaranteeCase(c.guarantee);
    Engine engine;
    Compute(calc, engine);
    const auto expect = [&](int k, double want) {
      if (c.exact) {
        EXPECT_EQ(R(calc, k), want) << c.guarantee << " result " << k;
      } else {
        EXPECT_DOUBLE_EQ(R(calc, k), want) << c.guarantee << " result " << k;
      }
    };
    for (int k : {16, 18, 19, 24}) expect(k, c.price);
    for (int k : {17, 22, 23, 25}) expect(k, c.quantity);
    for (int k : {20, 21}) expect(k, c.runQuantity);
    EXPECT_EQ(engine.Denominator, c.denominator) << c.guarantee;
    EXPECT_EQ(engine.Numerator, c.numerator) << c.guarantee;
  }
}

// With inputs that never passed the entry value rule (a calculation file is computed once before
// its input column is drawn), a second case can lack a solution: the first-case quotient is then
// replaced by 0.
TEST(SolveThresholds, SecondCaseWithoutSolutionGivesZero) {
  // A negative creditable royalty rate makes the royalty earned negative, below the guarantee 0;
  // a royalty of 60 % of the retail price leaves no coverage once the creditable rate is gone.
  Calculation calc = ExampleA();
  calc.InputItems[Input::kHonorarsatzLp].value = 60;
  calc.InputItems[Input::kHonorarsatzLpAnr].value = -50;
  Engine engine;
  Compute(calc, engine);
  EXPECT_GT(engine.ProfitShare - engine.PriceRoyalty - engine.CreditableRoyalty, 0);
  EXPECT_LT(engine.ProfitShare - engine.PriceRoyalty, 0);
  for (int k : {16, 18, 19, 24}) EXPECT_EQ(R(calc, k), 0) << k;
}

TEST(SolveThresholds, DeckungsauflageIsCappedOneCopyAbovePlannedSales) {
  // Retail price 10, no discount, no tax, no variable cost: one copy covers 10; the fixed
  // production p needs p ÷ 10 copies.
  struct Case {
    double copies, production;
    double breakEven;  // 20 and 21
    double sales;      // 23, never capped
  };
  const Case cases[] = {
      {1000, 10010, 1001, 1001},  // exactly one copy above the planned sales: kept
      {1000, 10020, 0, 1002},     // more: cleared
      {0, 10020, 1002, 1002},     // without planned sales there is no cap
  };
  for (const Case& c : cases) {
    Calculation calc = WithInputs({{Input::kLadenpreis, 10},
                                   {Input::kVerkaufsauflage, c.copies},
                                   {Input::kFixeHerstellkosten, c.production}});
    Engine engine;
    Compute(calc, engine);
    EXPECT_EQ(R(calc, 20), c.breakEven) << c.copies << " / " << c.production;
    EXPECT_EQ(R(calc, 21), c.breakEven) << c.copies << " / " << c.production;
    EXPECT_EQ(R(calc, 23), c.sales) << c.copies << " / " << c.production;
  }
}

TEST(SolveThresholds, RatesAndTargetsEnterTheirSolvers) {
  // Retail price 10, no tax, no discount; overhead 10 %, profit target 20 %, royalty 10 % of the
  // retail price, 1000 copies, fixed production 3000, 2 a copy, target margin 1000.
  Calculation calc = WithInputs({{Input::kLadenpreis, 10},
                                 {Input::kVerkaufsauflage, 1000},
                                 {Input::kFixeHerstellkosten, 3000},
                                 {Input::kVarHerstellstueckkosten, 2},
                                 {Input::kHonorarsatzLp, 10},
                                 {Input::kGemeinkostensatzNp, 10},
                                 {Input::kGewinnsatzNp, 20},
                                 {Input::kDeckungsbeitrag, 1000}});
  Engine engine;
  Compute(calc, engine);
  EXPECT_DOUBLE_EQ(engine.NetFactor, 0.01);
  EXPECT_DOUBLE_EQ(engine.PriceRoyalty, 0.1);
  EXPECT_DOUBLE_EQ(engine.ProfitShare, 0.7);
  EXPECT_DOUBLE_EQ(engine.OverheadShare, 0.9);
  EXPECT_DOUBLE_EQ(engine.CopyMargin, 9);   // 10 less 1 royalty
  EXPECT_DOUBLE_EQ(engine.CopyVarCost, 3);  // royalty 1 plus 2 production
  EXPECT_EQ(engine.RunCosts, 5000);         // 2000 + 3000 production
  EXPECT_EQ(engine.FixedCosts, 3000);
  // Price: 5000 ÷ ((0.7 − 0.1) × 1000), 5000 ÷ ((0.9 − 0.1) × 1000), 5000 ÷ ((1 − 0.1) × 1000)
  EXPECT_DOUBLE_EQ(R(calc, 16), 5000.0 / 600);
  EXPECT_DOUBLE_EQ(R(calc, 18), 5000.0 / 800);
  EXPECT_DOUBLE_EQ(R(calc, 19), 5000.0 / 900);
  // Quantity: 3000 ÷ (7 − 3), 3000 ÷ (9 − 3), 3000 ÷ (9 − 2)
  EXPECT_DOUBLE_EQ(R(calc, 17), 750);
  EXPECT_DOUBLE_EQ(R(calc, 22), 500);
  EXPECT_DOUBLE_EQ(R(calc, 23), 3000.0 / 7);
  // Deckungsauflage: production 5000 plus overhead 1000 (10 % of 10000), over 9 a copy.
  EXPECT_DOUBLE_EQ(R(calc, 20), 6000.0 / 9);
  EXPECT_DOUBLE_EQ(R(calc, 21), 5000.0 / 9);
  // Target margin: (5000 + 1000) ÷ 900 and (3000 + 1000) ÷ 7
  EXPECT_DOUBLE_EQ(R(calc, 24), 6000.0 / 900);
  EXPECT_DOUBLE_EQ(R(calc, 25), 4000.0 / 7);
}

}  // namespace
}  // namespace zelvora
