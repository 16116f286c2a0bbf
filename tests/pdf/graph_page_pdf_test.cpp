// The graph page of TOMPRENA.PDF rendered by pdftoppm, compared pixel by pixel with the graph
// page of the screen for the same calculation: white where the screen has its axes, the hatching
// colours where the screen has hatching, black where it has nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "graph/graph_drawing.h"
#include "pdf/pdf_fixture.h"
#include "pdf/report_pdf_file.h"
#include "support/temp_dir.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;
using L = ReportPdfLayout;

// At 200 dots an inch a graph pixel is two dots wide, so the dot at a pixel's centre lies wholly
// inside that pixel.
constexpr int kDpi = 200;

struct GraphPages {
  testing::TempDir dir;
  GraphicsPage screen;  // the graph as the screen shows it
  test::RgbImage print;

  GraphPages(Calculation calc, double setting) {
    WriteReportPdf(dir.path(), calc, LocalTime{2026, 12, 22, 10, 30, 0}, setting);
    print = testing::RenderPage(dir.path() / "TOMPRENA.PDF", 6, kDpi);
    Engine engine;
    Compute(calc, engine);
    const GraphChoice price{false, 0, false};
    const GraphRange range = ComputeGraphRange(calc, engine, price);
    DrawGraphPage(screen, calc, engine, price, setting, range);
  }

  // The printed colour at the centre of graph pixel (x, y).
  Rgb Printed(int x, int y) const {
    const double scale = kDpi / 72.0;
    const int px = static_cast<int>((L::kGraphLeft + (x + 0.5) * L::kGraphScale) * scale);
    const int py = static_cast<int>((L::kGraphTop + (y + 0.5) * L::kGraphScale) * scale);
    const std::size_t at = (static_cast<std::size_t>(py) * print.width + px) * 3;
    return {print.rgb[at], print.rgb[at + 1], print.rgb[at + 2]};
  }
  bool PrintedAs(int x, int y, int colour) const {
    const Rgb got = Printed(x, y), want = PcPalette()[static_cast<std::size_t>(colour)];
    constexpr int kTolerance = 40;
    return std::abs(got.r - want.r) <= kTolerance && std::abs(got.g - want.g) <= kTolerance &&
           std::abs(got.b - want.b) <= kTolerance;
  }
  // Whether the screen shows colour on every pixel of the rectangle around (x, y).
  bool ScreenAround(int x, int y, int dx, int dy, int colour) const {
    for (int j = y - dy; j <= y + dy; ++j) {
      for (int i = x - dx; i <= x + dx; ++i) {
        if (screen.Pixel(i, j) != colour) return false;
      }
    }
    return true;
  }
  // A hatching pixel well inside its area: hatching above and below, black left and right.
  bool HatchingAt(int x, int y, int colour) const {
    return ScreenAround(x, y, 0, 2, colour) && ScreenAround(x - 2, y, 1, 0, 0) &&
           ScreenAround(x + 2, y, 1, 0, 0);
  }
};

std::string Name(int colour) {
  return "colour " + std::to_string(colour);
}

TEST(GraphPagePdf, AxesTicksAndHatchingWhereTheScreenHasThem) {
  GraphPages g(testing::WithBothGraphs(), 1);
  ASSERT_TRUE(g.print.ok) << g.print.error;

  for (int y = 16; y <= 432; ++y) {
    ASSERT_EQ(g.screen.Pixel(112, y), 15);
    EXPECT_TRUE(g.PrintedAs(112, y, 15)) << "y axis at " << y;
  }
  for (int x = 112; x <= 624; ++x) {
    ASSERT_EQ(g.screen.Pixel(x, 432), 15);
    EXPECT_TRUE(g.PrintedAs(x, 432, 15)) << "x axis at " << x;
  }
  for (int y = 16; y <= 400; y += 32) EXPECT_TRUE(g.PrintedAs(108, y, 15)) << "tick " << y;
  for (int x = 624; x >= 176; x -= 64) EXPECT_TRUE(g.PrintedAs(x, 436, 15)) << "tick " << x;
  EXPECT_TRUE(g.PrintedAs(108, 432, 0)) << "no tick at the foot of the y axis";

  // Hatching and empty black, wherever the screen has them in the plot area; the first pixel
  // printed otherwise is named.
  int profit = 0, loss = 0, black = 0;
  std::string wrong;
  const auto check = [&](int x, int y, int colour) {
    if (wrong.empty() && !g.PrintedAs(x, y, colour)) {
      wrong = Name(colour) + " at " + std::to_string(x) + "," + std::to_string(y);
    }
  };
  for (int y = 20; y < 430; ++y) {
    for (int x = 116; x < 620; ++x) {
      for (const int colour : {10, 12}) {
        if (!g.HatchingAt(x, y, colour)) continue;
        (colour == 10 ? profit : loss) += 1;
        check(x, y, colour);
      }
      if (g.ScreenAround(x, y, 2, 2, 0)) {
        ++black;
        check(x, y, 0);
      }
    }
  }
  EXPECT_EQ(wrong, "");
  EXPECT_GT(profit, 100);
  EXPECT_GT(loss, 1000);
  EXPECT_GT(black, 50000);
  // The light-blue box around the page, at its left edge.
  for (int y = 16; y < 470; y += 10) EXPECT_TRUE(g.PrintedAs(0, y, 9)) << "box at " << y;
}

TEST(GraphPagePdf, NoHatchingWithGraphSettingNine) {
  GraphPages g(testing::WithBothGraphs(), 9);
  ASSERT_TRUE(g.print.ok) << g.print.error;
  int hatched = 0;
  for (int y = 20; y < 430; ++y) {
    for (int x = 116; x < 620; ++x) {
      if (g.PrintedAs(x, y, 10) || g.PrintedAs(x, y, 12)) ++hatched;
      ASSERT_NE(g.screen.Pixel(x, y), 10);
    }
  }
  EXPECT_EQ(hatched, 0);
  EXPECT_TRUE(g.PrintedAs(112, 200, 15));
}

}  // namespace
}  // namespace zelvora
