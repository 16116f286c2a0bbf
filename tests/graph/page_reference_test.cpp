// The graphics page against the plain drawing of reference_page.h: random primitives, random
// fills and the graphs of random calculations give the same pixels, kinds and texts, on a page
// that is reused, as the program reuses it, with only the changed parts cleared in between.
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
#include "graph/reference_page.h"
#include "model/calculation.h"

namespace zelvora {
namespace {

using testing::ReferenceCanvas;
using testing::ReferencePage;

// The first pixel where the pages differ, as "x,y", or "" when they are the same.
std::string FirstDifference(const GraphicsPage& page, const ReferencePage& want) {
  for (std::size_t i = 0; i < want.pixels.size(); ++i) {
    if (page.Pixels()[i] != want.pixels[i] || page.Kinds()[i] != want.kinds[i]) {
      return std::to_string(i % GraphicsPage::kWidth) + "," +
             std::to_string(i / GraphicsPage::kWidth) + " colour " +
             std::to_string(page.Pixels()[i]) + " want " + std::to_string(want.pixels[i]) +
             " kind " + std::to_string(static_cast<int>(page.Kinds()[i])) + " want " +
             std::to_string(static_cast<int>(want.kinds[i]));
    }
  }
  return "";
}

void ExpectSamePage(const GraphicsPage& page, const ReferencePage& want, const std::string& what) {
  EXPECT_EQ(FirstDifference(page, want), "") << what;
  EXPECT_EQ(page.Texts(), want.texts) << what;
}

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
  bool Chance(int percent) { return Int(0, 99) < percent; }
  double Real(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(engine_);
  }

 private:
  std::mt19937 engine_;
};

FillTile RandomTile(Random& random, int border) {
  FillTile tile;
  for (auto& row : tile) {
    for (auto& pixel : row) {
      // The border colour and colours beyond 15 in the tile too.
      pixel = static_cast<std::uint8_t>(random.Chance(20) ? border : random.Int(0, 31));
    }
  }
  return tile;
}

// A coordinate mostly on the page, often on its edge, now and then far off it.
long long RandomCoordinate(Random& random, int size) {
  switch (random.Int(0, 9)) {
    case 0: return 0;
    case 1: return size - 1;
    case 2: return random.Int(-3000, 3000);
    case 3: return random.Chance(50) ? -(1LL << 40) : (1LL << 40);
    default: return random.Int(0, size - 1);
  }
}

std::string RandomText(Random& random) {
  std::string text(static_cast<std::size_t>(random.Int(0, 12)), ' ');
  for (char& c : text) c = static_cast<char>(random.Int(0, 255));
  return text;
}

// Shapes for the fills: scattered pixels, lines, rectangles that touch the edges, texts.
template <typename Page>
void DrawShapes(Page& page, Random& random, int border, int count) {
  for (int i = 0; i < count; ++i) {
    const int colour = random.Chance(60) ? border : random.Int(0, 15);
    const long long x1 = RandomCoordinate(random, 640), y1 = RandomCoordinate(random, 480);
    const long long x2 = RandomCoordinate(random, 640), y2 = RandomCoordinate(random, 480);
    switch (random.Int(0, 5)) {
      case 0: page.SetPixel(x1, y1, colour); break;
      case 1: page.Rect(x1, y1, x2, y2, colour); break;
      case 2:
        page.Line(x1, y1, x2, y2, colour, static_cast<std::uint16_t>(random.Int(0, 0xFFFF)));
        break;
      default: page.Line(x1, y1, x2, y2, colour); break;
    }
  }
}

TEST(GraphicsPageAgainstReference, RandomShapesFillsAndTexts) {
  Random random(20261224);
  GraphicsPage page;
  ReferencePage want;
  for (int round = 0; round < 150; ++round) {
    const std::string what = "round " + std::to_string(round);
    // Mostly the same background again, so that only the drawn parts are cleared.
    const int background = random.Chance(80) ? 0 : random.Int(0, 31);
    page.Clear(background);
    want.Clear(background);
    const int border = random.Int(0, 15);
    const int shapes = random.Int(0, 60);
    // The same shapes on both: two generators started alike.
    Random forPage = random, forWant = random;
    DrawShapes(page, forPage, border, shapes);
    DrawShapes(want, forWant, border, shapes);
    random = forPage;
    for (int step = random.Int(1, 6); step > 0; --step) {
      if (random.Chance(70)) {
        // Seeds anywhere, on the edges of the page and off it, on the border colour too.
        const long long x = random.Chance(15) ? random.Int(-2, 641) : RandomCoordinate(random, 640);
        const long long y = random.Chance(15) ? random.Int(-2, 481) : RandomCoordinate(random, 480);
        const FillTile tile = RandomTile(random, border);
        const int fillBorder = random.Chance(90) ? border : border + 16;
        page.FloodFill(x, y, tile, fillBorder);
        want.FloodFill(x, y, tile, fillBorder);
      } else {
        const int row = random.Int(-1, 62), col = random.Int(-12, 82);
        const std::string text = RandomText(random);
        const int colour = random.Int(0, 31);
        page.Text(row, col, text, colour);
        want.Text(row, col, text, colour);
      }
    }
    ExpectSamePage(page, want, what);
    if (HasFailure()) return;
  }
}

TEST(GraphicsPageAgainstReference, FillsOfRegionsTouchingTheEdges) {
  // Few border pixels: the regions reach the edges of the page and wrap round obstacles on
  // rows 0 and 479 and columns 0 and 639, and the marks of one fill must not stop the next.
  Random random(4711);
  GraphicsPage page;
  ReferencePage want;
  for (int round = 0; round < 40; ++round) {
    page.Clear(0);
    want.Clear(0);
    const int border = random.Int(0, 15);
    for (int i = 0; i < 8; ++i) {
      const bool vertical = random.Chance(50);
      const long long at = random.Int(0, vertical ? 639 : 479);
      const long long from = random.Int(0, 200), to = random.Int(250, 639);
      if (vertical) {
        page.Line(at, from, at, to, border);
        want.Line(at, from, at, to, border);
      } else {
        page.Line(from, at, to, at, border);
        want.Line(from, at, to, at, border);
      }
    }
    for (int fill = 0; fill < 3; ++fill) {
      const long long x = random.Chance(50) ? random.Int(0, 1) * 639 : random.Int(0, 639);
      const long long y = random.Chance(50) ? random.Int(0, 1) * 479 : random.Int(0, 479);
      const FillTile tile = RandomTile(random, border);
      page.FloodFill(x, y, tile, border);
      want.FloodFill(x, y, tile, border);
    }
    ExpectSamePage(page, want, "round " + std::to_string(round));
    if (HasFailure()) return;
  }
}

TEST(ToPixelAgainstReference, RoundsHalvesAwayFromZeroAndHoldsTheFarOnes) {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                -0.5,
                                1.5,
                                2.5,
                                -2.5,
                                0.49999999999999994,
                                -0.49999999999999994,
                                4503599627370495.5,
                                4503599627370497.0,
                                -4503599627370495.5,
                                9007199254740993.0,
                                4e18,
                                -4e18,
                                4.000000000000001e18,
                                1e300,
                                -1e300,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::denorm_min()};
  std::mt19937_64 random(99);
  for (int i = 0; i < 20000; ++i) {
    const double pixelScale = std::ldexp(static_cast<double>(random() % 4096) - 2048, -2);
    values.push_back(pixelScale + std::ldexp(static_cast<double>(random() % 1024), -10));
    // Any bit pattern but a NaN: the library's fmin makes a signalling NaN a quiet one, which
    // no computed position ever is.
    const double any = std::bit_cast<double>(random());
    if (!std::isnan(any)) values.push_back(any);
  }
  for (double v : values) EXPECT_EQ(ToPixel(v), ReferenceCanvas::Round(v)) << v;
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

TEST(GraphicsPageAgainstReference, GraphsOfRandomCalculations) {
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
      Calculation wantCalc = calc;
      Engine wantEngine = engine;
      const Sweep sweep = PlainSweep(calc, engine, choice, setting, range);

      const GraphDrawn drawn = DrawGraphPage(page, calc, engine, choice, setting, range);
      ReferencePage want;
      ReferenceCanvas canvas(want);
      const GraphDrawn wantDrawn =
          DrawGraphOn(canvas, wantCalc, wantEngine, choice, setting, range);

      ExpectSamePage(page, want, what);
      EXPECT_EQ(drawn.points, wantDrawn.points) << what;
      EXPECT_EQ(drawn.marker, wantDrawn.marker) << what;
      EXPECT_EQ(drawn.hatched, wantDrawn.hatched) << what;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(drawn.lastPx),
                std::bit_cast<std::uint64_t>(wantDrawn.lastPx))
          << what;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(drawn.lastPr),
                std::bit_cast<std::uint64_t>(wantDrawn.lastPr))
          << what;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(drawn.lastPc),
                std::bit_cast<std::uint64_t>(wantDrawn.lastPc))
          << what;
      EXPECT_EQ(drawn.points, sweep.points) << what;
      ExpectSameValues(calc, sweep.calc, what);
      ExpectSameEngine(engine, sweep.engine, what);
      ExpectSameValues(wantCalc, sweep.calc, what);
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
