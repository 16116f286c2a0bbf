// ComputeCore and Compute against results worked out by hand.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "base/program_end.h"
#include "calc/engine.h"
#include "engine_fixture.h"
#include "support/random_cases.h"

namespace zelvora {
namespace {

using testing::Exact;
using testing::ExampleA;
using testing::ExpectResults;
using testing::Near;
using testing::WithInputs;

// Net revenue of 20 × 1000 at 40 % discount and 7 % tax: 60 × 20000 ÷ 107.
constexpr double kRevenueA = 1200000.0 / 107.0;

TEST(Compute, WorkedExampleA) {
  Calculation calc = ExampleA();
  Engine engine;
  Compute(calc, engine);
  const double margin = kRevenueA - 7000;  // revenue less 7000 of production, an exact difference
  ExpectResults(calc, {
                          Exact(kRevenueA),  // one quotient of whole numbers, correctly rounded
                          Exact(0),
                          Exact(0),
                          Exact(7000),
                          Exact(0),
                          Exact(0),
                          Exact(0),
                          Exact(margin),
                          Near(451.0 / 12.0),
                          Exact(0),
                          Exact(margin),
                          Near(451.0 / 12.0),
                          Exact(7000),
                          Exact(0),
                          Exact(1000),
                          Near(20.0 / 7.0),        // 20 ÷ (7000 ÷ 1000)
                          Near(749.0 / 60.0),      // 16: 7000 × 107 ÷ 60000
                          Near(535000.0 / 986.0),  // 17: 5000 ÷ (1200/107 − 2)
                          Near(749.0 / 60.0),
                          Near(749.0 / 60.0),
                          Near(7490.0 / 12.0),  // 20: 7000 ÷ (1200/107)
                          Near(7490.0 / 12.0),
                          Near(535000.0 / 986.0),
                          Near(535000.0 / 986.0),
                          Near(749.0 / 60.0),
                          Near(535000.0 / 986.0),
                      });
  EXPECT_EQ(engine.PercentBase, 100);
  EXPECT_EQ(engine.VatBase, 107);
  EXPECT_EQ(engine.GrossTurnover, 20000);
  EXPECT_EQ(engine.TotalCost, 7000);
}

TEST(Compute, WorkedExampleBTakesTheGuaranteeAboveTheEarnedRoyalty) {
  Calculation calc = ExampleA();
  calc.InputItems[Input::kHonorarsatzLpAnr].value =
      10;  // creditable royalty, 10 % of the retail price
  calc.InputItems[Input::kHonorargarantieAnr].value = 5000;
  Engine engine;
  Compute(calc, engine);
  // Revenue less 7000 production and 5000 guarantee: an exact difference, so the margin keeps the
  // rounding of the revenue and its percentage is close to, not at, -7.
  const double margin = kRevenueA - 12000;
  const double percent = margin * 100 / kRevenueA;
  ExpectResults(calc, {
                          Exact(kRevenueA),  // one quotient of whole numbers, correctly rounded
                          Exact(0),
                          Exact(0),
                          Exact(7000),
                          Exact(5000),
                          Exact(0),
                          Exact(0),
                          Exact(margin),
                          Near(percent),
                          Exact(0),
                          Exact(margin),
                          Near(percent),
                          Exact(12000),
                          Exact(2000),
                          Exact(1000),
                          Near(20.0 / 7.0),
                          Near(21.4),
                          Near(1070000.0 / 986.0),
                          Near(21.4),
                          Near(21.4),
                          Exact(0),
                          Exact(0),
                          Near(1070000.0 / 986.0),
                          Near(1070000.0 / 986.0),
                          Near(21.4),
                          Near(1070000.0 / 986.0),
                      });
  EXPECT_EQ(engine.TotalCost, 12000);
}

TEST(Compute, RevenueOnlyExample) {
  Calculation calc = WithInputs({{Input::kLadenpreis, 20},
                                 {Input::kVerkaufsauflage, 1000},
                                 {Input::kRabattsatz, 40},
                                 {Input::kMehrwertsteuersatz, 7}});
  Engine engine;
  Compute(calc, engine);
  ExpectResults(
      calc,
      {
          Near(kRevenueA), Exact(0),  Exact(0), Exact(0),        Exact(0),  Exact(0), Exact(0),
          Near(kRevenueA), Near(100), Exact(0), Near(kRevenueA), Near(100), Exact(0), Exact(0),
          Exact(1000),     Exact(0),  Exact(0), Exact(0),        Exact(0),  Exact(0), Exact(0),
          Exact(0),        Exact(0),  Exact(0), Exact(0),        Exact(0),
      });
  EXPECT_EQ(engine.TotalCost, 0);
}

// Every input feeds its own step: the royalty rates on retail price, net retail price and net
// proceeds, the per-copy amounts, the rates on the net proceeds and the other costs and revenue.
TEST(ComputeCore, EveryInputReachesItsResult) {
  // Ladenpreis 10.7, 100 copies sold, 20 free, no discount, tax 7: gross 1070, net 1000.
  Calculation calc =
      WithInputs({{Input::kLadenpreis, 10.7},           {Input::kVerkaufsauflage, 100},
                  {Input::kFreiexemplare, 20},          {Input::kVertriebsstueckkosten, 0.5},
                  {Input::kFesterWerbeetat, 300},       {Input::kFixeHerstellkosten, 400},
                  {Input::kVarHerstellstueckkosten, 3}, {Input::kHonorarsatzLp, 10},
                  {Input::kHonorarsatzNlp, 5},          {Input::kHonorarsatzNp, 2},
                  {Input::kHonorarstueckkosten, 0.25},  {Input::kHonorarpauschale, 50},
                  {Input::kHonorarsatzLpAnr, 4},        {Input::kHonorarsatzNlpAnr, 3},
                  {Input::kHonorarsatzNpAnr, 2},        {Input::kHonorarstueckkoAnr, 0.1},
                  {Input::kSonstigeKosten, 70},         {Input::kSonstigeErloese, 30},
                  {Input::kMehrwertsteuersatz, 7},      {Input::kVertriebskostensatzNp, 10},
                  {Input::kWerbekostensatzNp, 5},       {Input::kGemeinkostensatzNp, 20}});
  Engine engine;
  ComputeCore(calc, engine);
  const auto R = [&](int k) { return calc.ResultItems[k].value; };
  EXPECT_DOUBLE_EQ(engine.GrossTurnover, 1070);
  EXPECT_DOUBLE_EQ(R(0), 1000);
  EXPECT_DOUBLE_EQ(R(1), 100 + 50);  // 10 % of 1000 plus 100 × 0.5
  EXPECT_DOUBLE_EQ(R(2), 50 + 300);  // 5 % of 1000 plus the budget
  EXPECT_EQ(R(3), 120 * 3 + 400);
  // Creditable: 4 % of 1070, 3 % of 1000 (net retail value), 2 % of 1000, 100 × 0.1.
  EXPECT_DOUBLE_EQ(R(13), 42.8 + 30 + 20 + 10);
  // Royalties: creditable 102.8, 10 % of 1070, 5 % of 1000, 2 % of 1000, 100 × 0.25, 50.
  EXPECT_DOUBLE_EQ(R(4), 102.8 + 107 + 50 + 20 + 25 + 50);
  EXPECT_EQ(R(5), 70);
  EXPECT_EQ(R(6), 30);
  EXPECT_DOUBLE_EQ(engine.TotalCost, 150 + 350 + 760 + 354.8 + 40);
  EXPECT_DOUBLE_EQ(R(7), 1000 - 1654.8);
  EXPECT_DOUBLE_EQ(R(9), 200);
  EXPECT_DOUBLE_EQ(R(10), -654.8 - 200);
  EXPECT_DOUBLE_EQ(R(8), -65.48);
  EXPECT_DOUBLE_EQ(R(11), -85.48);
  EXPECT_EQ(R(12), 300 + 50 + 0 + 40 + 760);
  EXPECT_EQ(R(14), 120);
  EXPECT_DOUBLE_EQ(R(15), 10.7 / 7.6);  // production per sold copy 760 ÷ 100
}

TEST(ComputeCore, GuardsOfTheQuotients) {
  struct Case {
    const char* what;
    Calculation calc;
    double r0, r8, r11, r15;
  };
  Case cases[] = {
      {"all inputs 0", WithInputs({}), 0, 0, 0, 0},
      // No copies sold but free copies produced: no revenue, production of the free copies.
      {"I1 = 0 with free copies",
       WithInputs({{Input::kLadenpreis, 20},
                   {Input::kFreiexemplare, 100},
                   {Input::kRabattsatz, 40},
                   {Input::kFixeHerstellkosten, 5000},
                   {Input::kVarHerstellstueckkosten, 2},
                   {Input::kMehrwertsteuersatz, 7}}),
       0, 0, 0, 0},
      // A discount above 100 % makes the revenue negative.
      {"discount above 100 %",
       WithInputs(
           {{Input::kLadenpreis, 20}, {Input::kVerkaufsauflage, 1000}, {Input::kRabattsatz, 150}}),
       -10000, 0, 0, 0},
      // Production costs 0: no multiplier.
      {"no production costs",
       WithInputs({{Input::kLadenpreis, 20}, {Input::kVerkaufsauflage, 1000}}), 20000, 100, 100, 0},
  };
  for (Case& c : cases) {
    // Stale results of an earlier run must not survive a guard.
    for (auto& r : c.calc.ResultItems) r.value = 99;
    Engine engine;
    ComputeCore(c.calc, engine);
    EXPECT_EQ(c.calc.ResultItems[Result::kUmsatz].value, c.r0) << c.what;
    EXPECT_EQ(c.calc.ResultItems[Result::kDeckungsspanne].value, c.r8) << c.what;
    EXPECT_EQ(c.calc.ResultItems[Result::kGewinnspanne].value, c.r11) << c.what;
    EXPECT_EQ(c.calc.ResultItems[Result::kMultiplikator].value, c.r15) << c.what;
  }
  EXPECT_EQ(cases[1].calc.ResultItems[Result::kHerstellungskosten].value, 5200);
  EXPECT_EQ(cases[1].calc.ResultItems[Result::kDruckauflage].value, 100);
}

TEST(ComputeCore, LeavesThresholdsAndSolverValuesUntouched) {
  Calculation calc = ExampleA();
  Engine engine;
  Compute(calc, engine);
  const Calculation before = calc;
  const Engine solverBefore = engine;

  calc.InputItems[Input::kLadenpreis].value = 30;
  ComputeCore(calc, engine);
  EXPECT_DOUBLE_EQ(calc.ResultItems[Result::kUmsatz].value, 1800000.0 / 107.0);
  EXPECT_EQ(engine.GrossTurnover, 30000);
  for (int k = 16; k <= 25; ++k) {
    EXPECT_EQ(calc.ResultItems[k].value, before.ResultItems[k].value) << k;
  }
  EXPECT_EQ(engine.NetFactor, solverBefore.NetFactor);
  EXPECT_EQ(engine.CopyMargin, solverBefore.CopyMargin);
  EXPECT_EQ(engine.CopyVarCost, solverBefore.CopyVarCost);
  EXPECT_EQ(engine.Denominator, solverBefore.Denominator);
  EXPECT_EQ(engine.Numerator, solverBefore.Numerator);

  // The same inputs again give the same results, bit for bit.
  const Calculation once = calc;
  ComputeCore(calc, engine);
  for (int k = 0; k < kResultCount; ++k) {
    EXPECT_EQ(calc.ResultItems[k].value, once.ResultItems[k].value) << k;
  }
}

TEST(ComputeRevenueAndCost, GivesComputeCoresRevenueAndCostAndLeavesTheRest) {
  // Random inputs, many of them 0, every one of them in turn swept over a range of values as the
  // graph sweeps the price or the copies sold.
  std::mt19937 random(7);
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  for (int round = 0, rounds = testing::RandomCases(300); round < rounds; ++round) {
    Calculation calc = NewCalculation();
    for (auto& input : calc.InputItems) {
      input.value = random() % 3 == 0 ? 0 : static_cast<double>(random() % 2000000) / 100;
    }
    calc.InputItems[static_cast<std::size_t>(round % kInputCount)].value =
        static_cast<double>(random() % 100000) / 7;
    for (auto& r : calc.ResultItems) r.value = 99;  // stale results of an earlier run
    Calculation whole = calc;
    Engine partEngine, wholeEngine;
    ComputeRevenueAndCost(calc, partEngine);
    ComputeCore(whole, wholeEngine);
    for (int k = 0; k < kResultCount; ++k) {
      const bool computed = k <= 6 || k == 13;
      EXPECT_EQ(bits(calc.ResultItems[k].value), bits(computed ? whole.ResultItems[k].value : 99))
          << "round " << round << " result " << k;
    }
    EXPECT_EQ(bits(partEngine.PercentBase), bits(wholeEngine.PercentBase)) << round;
    EXPECT_EQ(bits(partEngine.VatBase), bits(wholeEngine.VatBase)) << round;
    EXPECT_EQ(bits(partEngine.GrossTurnover), bits(wholeEngine.GrossTurnover)) << round;
    EXPECT_EQ(bits(partEngine.TotalCost), bits(wholeEngine.TotalCost)) << round;
    // ComputeCore after it completes the rest exactly.
    ComputeCore(calc, partEngine);
    for (int k = 0; k < kResultCount; ++k) {
      EXPECT_EQ(bits(calc.ResultItems[k].value), bits(whole.ResultItems[k].value)) << k;
    }
  }
}

// Inputs that never passed the entry value rule (a calculation file) can make a divisor 0, which
// ends the run with failure 11. A result beyond the range of a double is 0 instead.
TEST(Compute, ArithmeticFaultsAreFailures) {
  Calculation calc = WithInputs({{Input::kLadenpreis, 20},
                                 {Input::kVerkaufsauflage, 1000},
                                 {Input::kMehrwertsteuersatz, -100}});  // tax base 0
  Engine engine;
  try {
    Compute(calc, engine);
    ADD_FAILURE() << "no failure";
  } catch (const PlatformFailure& failure) {
    EXPECT_EQ(failure.number, 11);
  }
}

// Values the entry rule admits never end the run: a result or intermediate that does not fit a
// double is stored as 0, the others are computed as usual.
TEST(Compute, ResultsBeyondRangeBecomeZero) {
  struct Case {
    const char* what;
    Calculation calc;
    std::vector<int> zeroResults;  // results whose true value overflows
    int result;                    // one result that is computed as usual
    double expected;
  };
  const Case cases[] = {
      {"Ladenpreis 1D-308: margins over a tiny revenue",
       WithInputs({{Input::kLadenpreis, 1e-308},
                   {Input::kVerkaufsauflage, 1},
                   {Input::kVertriebsstueckkosten, 1}}),
       {8, 11},
       1,
       1},
      {"Fixe Herstellkosten 1D-300: the multiplier of a tiny cost per copy",
       WithInputs({{Input::kLadenpreis, 999999},
                   {Input::kVerkaufsauflage, 999999},
                   {Input::kFixeHerstellkosten, 1e-300}}),
       {15},
       14,
       999999},
      {"retail value beyond a double (a crafted file)",
       WithInputs({{Input::kLadenpreis, 1e200}, {Input::kVerkaufsauflage, 1e200}}),
       {0},
       14,
       1e200},
  };
  for (const Case& c : cases) {
    Calculation calc = c.calc;
    Engine engine;
    ASSERT_NO_THROW(Compute(calc, engine)) << c.what;
    for (int k = 0; k < kResultCount; ++k) {
      EXPECT_TRUE(std::isfinite(calc.ResultItems[k].value)) << c.what << ", result " << k;
    }
    for (int k : c.zeroResults) EXPECT_EQ(calc.ResultItems[k].value, 0) << c.what << ", " << k;
    EXPECT_EQ(calc.ResultItems[c.result].value, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace zelvora
