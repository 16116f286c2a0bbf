#include "graph/graph_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp437.h"
#include "graph/example_calculations.h"
#include "support/page_reading.h"

namespace zelvora {
namespace {

using testing::CountColour;
using testing::ExampleA;
using testing::ReadCells;

struct Drawing {
  GraphicsPage page;
  GraphRange range;
  GraphDrawn drawn;
};

// Compute, then the graph of the choice drawn on a fresh page, as DrawGraph draws it.
Drawing Draw(Calculation calc, const GraphChoice& choice, double setting) {
  Engine engine;
  Compute(calc, engine);
  Drawing d;
  d.range = ComputeGraphRange(calc, engine, choice);
  d.drawn = DrawGraphPage(d.page, calc, engine, choice, setting, d.range);
  return d;
}

struct Kind {
  const char* name;
  GraphChoice choice;
};
const Kind kKinds[] = {
    {"F7 price totals", {false, 0, false}},
    {"F7 price per copy", {false, 0, true}},
    {"F7 copies totals", {false, 1, false}},
    {"F3 copies per copy", {true, 1, true}},
};

TEST(DrawGraphExampleA, RangeOfBothAxesAndBothScales) {
  struct Case {
    GraphChoice choice;
    double xMax, yMax;
  };
  const Case cases[] = {
      {{false, 0, false}, 12.483333333, 7000},         // R0 at the price R16
      {{true, 0, true}, 12.483333333, 7},              // per copy: R0 / 1000
      {{false, 1, false}, 542.59634888, 6085.192698},  // R0 at the sales R17
      {{false, 1, true}, 542.59634888, 20},            // per copy on the copies axis: the price
  };
  for (const Case& c : cases) {
    const Drawing d = Draw(ExampleA(), c.choice, 1);
    EXPECT_NEAR(d.range.XMax, c.xMax, 1e-6) << c.choice.XItem << c.choice.PerCopy;
    EXPECT_NEAR(d.range.YMax, c.yMax, 1e-5) << c.choice.XItem << c.choice.PerCopy;
  }
}

TEST(DrawGraphExampleA, AxesAndTicksAtTheirPixels) {
  for (const Kind& kind : kKinds) {
    const Drawing d = Draw(ExampleA(), kind.choice, 1);
    const GraphicsPage& p = d.page;
    for (int y = 16; y <= 432; ++y) ASSERT_EQ(p.Pixel(112, y), 15) << kind.name << " y axis " << y;
    for (int x = 112; x <= 624; ++x) ASSERT_EQ(p.Pixel(x, 432), 15) << kind.name << " x axis " << x;
    for (int y = 16; y <= 400; y += 32) {
      for (int x = 108; x <= 116; ++x) ASSERT_EQ(p.Pixel(x, y), 15) << kind.name << " tick " << y;
    }
    EXPECT_NE(p.Pixel(108, 432), 15) << kind.name << ": 13 ticks, the last at 400";
    for (int x = 624; x >= 176; x -= 64) {
      for (int y = 428; y <= 436; ++y) ASSERT_EQ(p.Pixel(x, y), 15) << kind.name << " tick " << x;
    }
    EXPECT_NE(p.Pixel(112, 436), 15) << kind.name << ": 8 ticks, the last at 176";
    EXPECT_NE(p.Pixel(112, 15), 15) << kind.name << ": the y axis starts at 16";
  }
}

TEST(DrawGraphExampleA, BoxAroundTheScreenUnderTitleAndCaption) {
  // Without hatching nothing covers the light-blue box but the two text rows.
  const Drawing d = Draw(ExampleA(), kKinds[0].choice, 9);
  for (int y = 8; y <= 471; ++y) {
    ASSERT_EQ(d.page.Pixel(0, y), 9) << y;
    ASSERT_EQ(d.page.Pixel(639, y), 9) << y;
  }
  EXPECT_EQ(CountColour(d.page, 9, 0, 0, 639, 7), 0) << "the title row covers the top edge";
  EXPECT_EQ(CountColour(d.page, 9, 0, 472, 639, 479), 0) << "the caption row covers the bottom";
}

TEST(DrawGraphExampleA, PointsComputedForEachSetting) {
  // SampleStep = XMax × n / 512, accumulated from 10^-8: 512 / n points (rounded up), the last at
  // pixel column 112 + 512 − n or so; setting 9 samples like setting 1.
  struct Case {
    double setting;
    int points;
    double lastPx;
  };
  const Case cases[] = {{1, 512, 623}, {2, 256, 622}, {3, 171, 622}, {8, 64, 616}, {9, 512, 623}};
  for (const Kind& kind : kKinds) {
    for (const Case& c : cases) {
      const Drawing d = Draw(ExampleA(), kind.choice, c.setting);
      EXPECT_EQ(d.drawn.points, c.points) << kind.name << " setting " << c.setting;
      EXPECT_NEAR(d.drawn.lastPx, c.lastPx, 0.01) << kind.name << " setting " << c.setting;
    }
  }
}

TEST(DrawGraphExampleA, CurvesEndAtTheLastComputedPoint) {
  // Setting 8 on the price axis: the last point at column 616, revenue 504/512 of 7000 (row
  // 22.5), costs at the top (row 16). Nothing is drawn between it and column 624.
  const Drawing d = Draw(ExampleA(), kKinds[0].choice, 8);
  for (int y = 16; y <= 22; ++y) EXPECT_EQ(d.page.Pixel(616, y), 15) << "closing line " << y;
  EXPECT_EQ(CountColour(d.page, 15, 617, 17, 623, 427), 0);
  EXPECT_EQ(d.page.Pixel(616, 16), 15) << "the cost line reaches the last point";
}

TEST(DrawGraphExampleA, NoMarkerWhereRevenueReachesCostsOnlyAtTheEnd) {
  // In example A the graph ends where the revenue reaches the costs: no computed point has the
  // revenue on or above the costs.
  for (const Kind& kind : kKinds) {
    EXPECT_FALSE(Draw(ExampleA(), kind.choice, 1).drawn.marker.has_value()) << kind.name;
  }
}

TEST(DrawGraphMarker, StandsAtTheFirstPointWithRevenueOnOrAboveCosts) {
  // F3 with a target contribution margin of 3000: XMax = R24 = 17.8333 and the break-even price
  // 12.4833 lies at 0.7 of the axis, 358.4 pixels: the first point on or past it is the 359th
  // step, column 471. Revenue there is 7011.7 of YMax 10000: row 140.
  Calculation calc = ExampleA();
  calc.InputItems[Input::kDeckungsbeitrag].value = 3000;
  const Drawing d = Draw(calc, {true, 0, false}, 1);
  ASSERT_TRUE(d.drawn.marker.has_value());
  EXPECT_EQ(*d.drawn.marker, 471);
  for (int y = 141; y <= 432; ++y) ASSERT_EQ(d.page.Pixel(471, y), 15) << y;
  EXPECT_LT(CountColour(d.page, 15, 470, 150, 470, 420), 10) << "no marker in the column before";

  // Other revenue above the costs: at the first point the revenue already lies above the costs
  // (below the x axis, so the cost curve is not drawn), and the marker stands at the left edge.
  Calculation ahead = ExampleA();
  ahead.InputItems[Input::kSonstigeErloese].value = 6000;
  Engine engine;
  Compute(ahead, engine);
  GraphicsPage page;
  const GraphDrawn drawn =
      DrawGraphPage(page, ahead, engine, {false, 1, false}, 1, GraphRange{500, 6000});
  ASSERT_TRUE(drawn.marker.has_value());
  EXPECT_EQ(*drawn.marker, 112);
}

TEST(DrawGraphExampleA, SettingNineDrawsTheSameCurvesWithoutHatching) {
  // Light red is also the colour of the title and caption rows: the hatching is looked for
  // between them, pixel rows 8 to 471.
  for (const Kind& kind : kKinds) {
    const Drawing one = Draw(ExampleA(), kind.choice, 1);
    const Drawing nine = Draw(ExampleA(), kind.choice, 9);
    EXPECT_TRUE(one.drawn.hatched) << kind.name;
    EXPECT_FALSE(nine.drawn.hatched) << kind.name;
    EXPECT_GT(CountColour(one.page, 10, 0, 8, 639, 471), 0) << kind.name << ": profit hatching";
    EXPECT_GT(CountColour(one.page, 12, 0, 8, 639, 471), 0) << kind.name << ": loss hatching";
    EXPECT_EQ(CountColour(nine.page, 10, 0, 8, 639, 471), 0) << kind.name;
    EXPECT_EQ(CountColour(nine.page, 12, 0, 8, 639, 471), 0) << kind.name;
    int whiteDiffers = 0, hatchOffColumn = 0;
    for (int y = 0; y < GraphicsPage::kHeight; ++y) {
      for (int x = 0; x < GraphicsPage::kWidth; ++x) {
        whiteDiffers += (one.page.Pixel(x, y) == 15) != (nine.page.Pixel(x, y) == 15) ? 1 : 0;
        const int c = one.page.Pixel(x, y);
        const bool hatch = y >= 8 && y <= 471 && (c == 10 || c == 12);
        hatchOffColumn += hatch && x % 4 != 0 ? 1 : 0;
      }
    }
    EXPECT_EQ(whiteDiffers, 0) << kind.name << ": the same white lines";
    EXPECT_EQ(hatchOffColumn, 0) << kind.name << ": hatching only on columns 0, 4, 8, …";
  }
}

TEST(DrawGraphExampleA, CopiesPerCopyClosesTheFallingCostCurveToTheYAxis) {
  // The cost per copy, 5000 / x + 2, comes down into the plot area (below 20) at the 263rd step,
  // column 375, row 17; a horizontal line runs from there to the y axis. The revenue per copy is
  // the horizontal line at row 199. The loss hatching fills the area between them from (113, 26).
  const Drawing d = Draw(ExampleA(), {false, 1, true}, 1);
  for (int x = 112; x <= 375; ++x) ASSERT_EQ(d.page.Pixel(x, 17), 15) << x;
  EXPECT_EQ(CountColour(d.page, 15, 117, 16, 373, 16), 0) << "nothing drawn above it";
  for (int x = 112; x <= 623; ++x) ASSERT_EQ(d.page.Pixel(x, 199), 15) << x;
  EXPECT_EQ(d.page.Pixel(116, 26), 12);
  EXPECT_EQ(d.page.Pixel(200, 120), 12);
  EXPECT_EQ(d.page.Pixel(200, 300), 10) << "below the revenue line the profit fill spread";
}

struct ScaleCase {
  GraphChoice choice;
  std::vector<std::string> y;  // k = 13 down to 1
  std::vector<std::string> x;  // k = 8 down to 1
};

void ExpectScaleTexts(const GraphicsPage& page, const ScaleCase& c) {
  for (int k = 13; k >= 1; --k) {
    const std::string& text = c.y[13 - k];
    const int row = 3 + 4 * (13 - k);
    const int first = 13 - static_cast<int>(text.size());
    EXPECT_EQ(ReadCells(page, row, first, 12, 14), text) << "y scale row " << row;
  }
  for (int k = 8; k >= 1; --k) {
    const std::string& text = c.x[8 - k];
    const int last = 8 * k + 14;
    EXPECT_EQ(ReadCells(page, 57, last + 1 - static_cast<int>(text.size()), last, 14), text)
        << "x scale " << k;
  }
}

TEST(DrawGraphExampleA, ScaleTextsReadBackFromTheirCells) {
  const std::vector<std::string> priceX = {"12.48", "10.92", "9.36", "7.80",
                                           "6.24",  "4.68",  "3.12", "1.56"};
  const std::vector<std::string> copiesX = {"542", "474", "406", "339", "271", "203", "135", "67"};
  const ScaleCase cases[] = {
      {{false, 0, false},
       {"7000.00", "6461.53", "5923.07", "5384.61", "4846.15", "4307.69", "3769.23", "3230.76",
        "2692.30", "2153.84", "1615.38", "1076.92", "538.46"},
       priceX},
      {{false, 0, true},
       {"7.00", "6.46", "5.92", "5.38", "4.84", "4.30", "3.76", "3.23", "2.69", "2.15", "1.61",
        "1.07", ".53"},
       priceX},
      {{false, 1, false},
       {"6085.19", "5617.10", "5149.00", "4680.91", "4212.82", "3744.73", "3276.64", "2808.55",
        "2340.45", "1872.36", "1404.27", "936.18", "468.09"},
       copiesX},
      {{false, 1, true},
       {"20.00", "18.46", "16.92", "15.38", "13.84", "12.30", "10.76", "9.23", "7.69", "6.15",
        "4.61", "3.07", "1.53"},
       copiesX},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.choice.XItem) + (c.choice.PerCopy ? " per copy" : " totals"));
    ExpectScaleTexts(Draw(ExampleA(), c.choice, 1).page, c);
  }
}

TEST(DrawGraphScale, LongScaleTextsStartWithAStar) {
  // 13 × (987654321 / 13) gives "987654321.00", 12 characters: "*87654321.0" in columns 2-12;
  // 123456789 on the price axis gives "*234567" ending in column 78.
  Calculation calc = ExampleA();
  Engine engine;
  Compute(calc, engine);
  GraphicsPage page;
  DrawGraphPage(page, calc, engine, {false, 0, false}, 9, GraphRange{123456789, 987654321});
  EXPECT_EQ(ReadCells(page, 3, 2, 12, 14), "*87654321.0");
  EXPECT_EQ(ReadCells(page, 57, 72, 78, 14), "*234567");
  EXPECT_EQ(ReadCells(page, 57, 16, 22, 14), "*543209") << "15432098.625, k = 1";
}

TEST(DrawGraphExampleA, TitleAndCaptionRows) {
  Calculation calc = ExampleA();
  calc.TitleLine = Cp437("Händlers Bücher: Testtitel");
  calc.TitleLine.resize(kTitleWidth, ' ');
  const std::string title = std::string(14, ' ') + calc.TitleLine + " ";
  struct Case {
    GraphChoice choice;
    const char* caption;
  };
  const Case cases[] = {
      {{false, 0, false},
       "   Ladenpreis-Grafik   (X-Achse = Preise, Y-Achse = Gesamtumsatz/Gesamtkosten)  "},
      {{false, 0, true},
       "   Ladenpreis-Grafik   (X-Achse = Preise, Y-Achse = Stückumsatz/Stückkosten)    "},
      {{false, 1, false},
       "   Auflagen-Grafik   (X-Achse = Auflagen, Y-Achse = Gesamtumsatz/Gesamtkosten)  "},
      {{false, 1, true},
       "   Auflagen-Grafik   (X-Achse = Auflagen, Y-Achse = Stückumsatz/Stückkosten)    "},
  };
  for (const Case& c : cases) {
    const Drawing d = Draw(calc, c.choice, 1);
    EXPECT_EQ(ToUtf8(ReadCells(d.page, 1, 1, 80, 12)), ToUtf8(title));
    EXPECT_EQ(ToUtf8(ReadCells(d.page, 60, 1, 80, 12)), c.caption);
  }
}

TEST(HatchingTiles, FillColourOnlyColumnsThatAreMultiplesOfFour) {
  // The whole blank page, filled from one seed: the fill reaches every pixel although the tile
  // paints most of them in the black they already had.
  for (const auto& [tile, colour] : {std::pair{&ProfitTile, 10}, {&LossTile, 12}}) {
    GraphicsPage page;
    page.Clear(0);
    page.FloodFill(321, 241, *tile, 15);
    int wrong = 0;
    for (int y = 0; y < GraphicsPage::kHeight; ++y) {
      for (int x = 0; x < GraphicsPage::kWidth; ++x) {
        wrong += page.Pixel(x, y) != (x % 4 == 0 ? colour : 0) ? 1 : 0;
      }
    }
    EXPECT_EQ(wrong, 0) << colour;
  }
}

}  // namespace
}  // namespace zelvora
