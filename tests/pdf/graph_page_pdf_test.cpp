// The graph page of TOMPRENA.PDF rendered by pdftoppm, compared pixel by pixel with the graph
// page of the screen for the same calculation, in the colours for paper: black where the screen
// has its white axes, the darkened hatching colours where it has hatching, white paper where it
// has nothing; the texts whole.
#include <gtest/gtest.h>

#include <cstdlib>

#include "graph/graph_drawing.h"
#include "pdf/internal/paper_colours.h"
#include "pdf/pdf_fixture.h"
#include "pdf/report_pdf_file.h"
#include "report/report_fixture.h"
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
  testing::RgbImage print;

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
    return Near(Printed(x, y), PaperColour(colour));
  }
  static bool Near(Rgb got, Rgb want) {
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

  // Hatching and empty paper, wherever the screen has them in the plot area; the first pixel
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

TEST(GraphPagePdf, PaperColoursSwapBlackAndWhiteAndDarkenTheLightOnes) {
  const Rgb white{255, 255, 255};
  EXPECT_EQ(ContrastRatio(PaperColour(0), white), 1.0);
  EXPECT_NEAR(ContrastRatio(PaperColour(15), white), 21.0, 1e-9);
  for (int pc = 1; pc < 15; ++pc) {
    SCOPED_TRACE(Name(pc));
    const Rgb screen = PcPalette()[static_cast<std::size_t>(pc)], paper = PaperColour(pc);
    const double contrast = ContrastRatio(paper, white);
    EXPECT_GE(contrast, 4.5);
    if (ContrastRatio(screen, white) >= 4.5) {
      // Readable as it is: unchanged.
      EXPECT_TRUE(paper.r == screen.r && paper.g == screen.g && paper.b == screen.b);
    } else {
      // Darkened no more than needed, its hue kept: every part scaled alike.
      EXPECT_LT(contrast, 4.8);
      const double f = static_cast<double>(std::max({paper.r, paper.g, paper.b})) /
                       std::max({screen.r, screen.g, screen.b});
      EXPECT_NEAR(paper.r, screen.r * f, 1.5);
      EXPECT_NEAR(paper.g, screen.g * f, 1.5);
      EXPECT_NEAR(paper.b, screen.b * f, 1.5);
    }
  }
}

TEST(GraphPagePdf, TitleAccentsAndCaptionDescendersArePrintedWhole) {
  // The title's capitals with umlauts reach above the page's first pixel row, the caption's
  // "p" below its last: both are printed there, in the title's and the caption's colour (12).
  Calculation calc = testing::WithBothGraphs();
  calc.TitleLine = testing::Padded("Märchen für Große; \"Öl\" & Übel", kTitleWidth);
  GraphPages g(calc, 1);
  ASSERT_TRUE(g.print.ok) << g.print.error;
  const double scale = kDpi / 72.0;
  const auto inkAt = [&](double x1, double x2, double y1, double y2) {
    int ink = 0;
    const int top = static_cast<int>((L::kGraphTop + y1 * L::kGraphScale) * scale);
    const int bottom = static_cast<int>((L::kGraphTop + y2 * L::kGraphScale) * scale);
    const int left = static_cast<int>((L::kGraphLeft + x1 * L::kGraphScale) * scale);
    const int right = static_cast<int>((L::kGraphLeft + x2 * L::kGraphScale) * scale);
    for (int py = top; py < bottom; ++py) {
      for (int px = left; px < right; ++px) {
        const std::size_t at = (static_cast<std::size_t>(py) * g.print.width + px) * 3;
        const Rgb got{g.print.rgb[at], g.print.rgb[at + 1], g.print.rgb[at + 2]};
        if (GraphPages::Near(got, PaperColour(12))) ++ink;
      }
    }
    return ink;
  };
  // Above the page: the dots of "ä" (column 17), "ü", "ö", "Ö", "Ü"; nothing above the blanks
  // left of the title.
  EXPECT_GT(inkAt(8 * 16, 8 * 50, -4, 0), 20);
  EXPECT_EQ(inkAt(0, 8 * 14, -4, 0), 0);
  // Below the page: the descender of "p" in "Ladenpreis" (column 9 of the caption).
  EXPECT_GT(inkAt(8 * 8, 8 * 9, 480, 484), 3);
}

}  // namespace
}  // namespace zelvora
