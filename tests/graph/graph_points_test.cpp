// The graph's arithmetic: ToPixel rounds halves away from zero and holds far positions; the point
// loop of random calculations' graphs leaves the values a plain sweep of ComputeCore leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calc/engine.h"
#include "console/graphics_page.h"
#include "graph/graph_canvas.h"
#include "graph/graph_drawing.h"
#include "model/calculation.h"
#include "support/random_source.h"

namespace zelvora {
namespace {

using testing::Random;

TEST(ToPixel, RoundsHalvesAwayFromZeroAndHoldsTheFarOnes) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    double v;
    long long pixel;
  } cases[] = {{0.0, 0},
               {-0.0, 0},
               {0.5, 1},
               {-0.5, -1},
               {1.5, 2},
               {2.5, 3},
               {-2.5, -3},
               {0.49999999999999994, 0},
               {-0.49999999999999994, 0},
               {4503599627370495.5, 4503599627370496},
               {4503599627370497.0, 4503599627370497},
               {-4503599627370495.5, -4503599627370496},
               {9007199254740993.0, 9007199254740992},  // the double nearest it
               {4e18, 4000000000000000000},
               {-4e18, -4000000000000000000},
               {4.000000000000001e18, 4000000000000000000},
               {1e300, 4000000000000000000},
               {-1e300, -4000000000000000000},
               {kInf, 4000000000000000000},
               {-kInf, -4000000000000000000},
               {std::numeric_limits<double>::quiet_NaN(), 4000000000000000000},
               {std::numeric_limits<double>::denorm_min(), 0}};
  for (const auto& c : cases) EXPECT_EQ(ToPixel(c.v), c.pixel) << c.v;
  // Positions as the graph has them, in quarters and 1024ths of a pixel: the nearest whole
  // number, and on a tie the one farther from zero.
  std::mt19937_64 random(99);
  for (int i = 0; i < 20000; ++i) {
    const double v = std::ldexp(static_cast<double>(random() % 4096) - 2048, -2) +
                     std::ldexp(static_cast<double>(random() % 1024), -10);
    const auto pixel = static_cast<double>(ToPixel(v));
    ASSERT_LE(std::fabs(v - pixel), 0.5) << v;
    if (std::fabs(v - pixel) == 0.5) {
      ASSERT_GT(std::fabs(pixel), std::fabs(v)) << v;
    }
  }
}

// A calculation with random inputs of the sizes a title has: prices, print runs, rates in
// percent and amounts, many of them 0.
Calculation RandomCalculation(Random& random) {
  Calculation calc = NewCalculation();
  const auto set = [&](int item, double lo, double hi, int zeroPercent) {
    calc.InputItems[item].value =
        random.Chance(zeroPercent) ? 0 : std::round(random.Real(lo, hi) * 100) / 100;
  };
  set(0, 1, 200, 0);     // retail price
  set(1, 50, 50000, 0);  // copies sold
  set(2, 0, 500, 60);    // further copies
  set(3, 0, 60, 10);     // discount
  set(4, 0, 2, 60);      // distribution a copy
  set(5, 0, 20000, 50);  // advertising
  set(6, 0, 30000, 20);  // fixed production
  set(7, 0, 20, 20);     // production a copy
  for (int item = 8; item <= 16; ++item) set(item, 0, item % 3 == 2 ? 2 : 15, 70);
  set(17, 0, 20000, 70);  // guarantee
  set(18, 0, 10000, 60);  // other costs
  set(19, 0, 10000, 70);  // other revenue
  set(20, 0, 19, 20);     // tax
  set(21, 0, 20, 60);
  set(22, 0, 20, 60);
  set(23, 0, 20, 60);
  set(24, 0, 30, 30);  // target profit
  set(25, 1, 9, 50);
  return calc;
}

void ExpectSameValues(const Calculation& calc, const Calculation& want, const std::string& what) {
  for (int k = 0; k < kResultCount; ++k) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(calc.ResultItems[k].value),
              std::bit_cast<std::uint64_t>(want.ResultItems[k].value))
        << what << " result " << k;
  }
  for (int k = 0; k < kInputCount; ++k) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(calc.InputItems[k].value),
              std::bit_cast<std::uint64_t>(want.InputItems[k].value))
        << what << " input " << k;
  }
}

void ExpectSameEngine(const Engine& engine, const Engine& want, const std::string& what) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(engine.PercentBase),
            std::bit_cast<std::uint64_t>(want.PercentBase))
      << what;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(engine.VatBase),
            std::bit_cast<std::uint64_t>(want.VatBase))
      << what;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(engine.GrossTurnover),
            std::bit_cast<std::uint64_t>(want.GrossTurnover))
      << what;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(engine.TotalCost),
            std::bit_cast<std::uint64_t>(want.TotalCost))
      << what;
}

// What the point loop leaves: a ComputeCore at every point, from 10^-8 in steps of the range
// over the number of points the setting gives.
struct Sweep {
  Calculation calc;
  Engine engine;
  int points = 0;
};
Sweep PlainSweep(Calculation calc, Engine engine, const GraphChoice& choice, double setting,
                 const GraphRange& range) {
  const int clamped = std::clamp(static_cast<int>(setting), 1, 9);
  const int step = clamped == 9 ? 1 : clamped;
  const double sampleStep = range.XMax / (512.0 / step);
  Sweep sweep;
  for (double x = 0.00000001; x <= range.XMax; x += sampleStep) {
    calc.InputItems[static_cast<std::size_t>(choice.XItem)].value = x;
    ComputeCore(calc, engine);
    ++sweep.points;
  }
  sweep.calc = calc;
  sweep.engine = engine;
  return sweep;
}

TEST(GraphPointLoop, LeavesWhatAPlainSweepLeavesForRandomCalculations) {
  Random random(1985);
  GraphicsPage page;  // one page for every graph, as the console keeps it
  int drawings = 0, hatched = 0;
  for (int round = 0; round < 60; ++round) {
    const Calculation start = RandomCalculation(random);
    for (int kind = 0; kind < 8; ++kind) {
      const GraphChoice choice{(kind & 4) != 0, (kind & 2) != 0 ? 1 : 0, (kind & 1) != 0};
      const double setting = random.Int(1, 9);
      const std::string what = "round " + std::to_string(round) + " kind " + std::to_string(kind) +
                               " setting " + std::to_string(setting);
      Calculation calc = start;
      Engine engine;
      Compute(calc, engine);
      const GraphRange range = ComputeGraphRange(calc, engine, choice);
      if (!GraphRangeUsable(range)) continue;
      const Sweep sweep = PlainSweep(calc, engine, choice, setting, range);

      const GraphDrawn drawn = DrawGraphPage(page, calc, engine, choice, setting, range);
      EXPECT_EQ(drawn.points, sweep.points) << what;
      ExpectSameValues(calc, sweep.calc, what);
      ExpectSameEngine(engine, sweep.engine, what);
      if (HasFailure()) return;
      ++drawings;
      hatched += drawn.hatched ? 1 : 0;
    }
  }
  // Most random titles have a graph of each kind; the comparison above must not be idle.
  EXPECT_GT(drawings, 200);
  EXPECT_GT(hatched, 150);
}

}  // namespace
}  // namespace zelvora
