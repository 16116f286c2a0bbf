// The pictures for presentations and the graph as a vector file: page sizes, the texts a reader
// finds in them, the break-even line's path and the bars, the colours of the scale; pixels only
// where a PNG is the point.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "pdf/german_number.h"
#include "pdf/graph_file.h"
#include "pdf/heat_map_picture.h"
#include "pdf/internal/presentation_draw.h"
#include "pdf/pdf_fixture.h"
#include "pdf/report_pdf_file.h"
#include "pdf/tornado_picture.h"
#include "support/temp_dir.h"

namespace zelvora {
namespace presentation_test {

namespace fs = std::filesystem;
using testing::Output;
using testing::Quoted;
using testing::Words;

// Worked example A's Gewinn over three print runs and three prices.
HeatMapContent ThreeByThree() {
  HeatMapContent map;
  map.title = "A.DAT – Gewinn nach Verkaufsauflage und Ladenpreis";
  map.result = "Gewinn";
  map.unit = "€";
  map.rowTitle = "Verkaufsauflage (Expl.)";
  map.colTitle = "Ladenpreis (€)";
  map.rowValues = {500, 1000, 1500};
  map.colValues = {10, 15, 20};
  map.cells = {-3196.26, -1794.39, -392.52, -1392.52, 1411.21, 4214.95, 411.21, 4616.82, 8822.43};
  return map;
}

fs::path Written(const testing::TempDir& dir, const std::string& name, const std::string& bytes) {
  testing::WriteFile(dir.path() / name, bytes);
  return dir.path() / name;
}

// The numbers of every "d" of the SVG's paths stroked in black with the given width.
std::vector<std::vector<double>> BlackPaths(const std::string& svg) {
  std::vector<std::vector<double>> paths;
  const std::regex path(R"(<path style="[^"]*stroke:rgb\(0%,0%,0%\)[^"]*" d="([^"]*)\")");
  for (std::sregex_iterator it(svg.begin(), svg.end(), path), end; it != end; ++it) {
    std::vector<double> numbers;
    std::istringstream in(std::regex_replace((*it)[1].str(), std::regex("[MLZC]"), " "));
    for (double v; in >> v;) numbers.push_back(v);
    paths.push_back(numbers);
  }
  return paths;
}

TEST(HeatMapPicture, TheBreakEvenLineRunsAlongTheCellsWhereTheResultTurnsAboveZero) {
  const std::vector<EdgeSegment> edges = BreakEvenEdges(ThreeByThree());
  const std::vector<std::array<int, 4>> want = {
      {1, 1, 2, 1}, {2, 1, 3, 1}, {1, 1, 1, 2}, {0, 2, 1, 2}};
  ASSERT_EQ(edges.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ((std::array<int, 4>{edges[i].x1, edges[i].y1, edges[i].x2, edges[i].y2}), want[i])
        << i;
  }
  // 0 counts with the losses: a row of 0 beside a gain has its line there.
  HeatMapContent zero = ThreeByThree();
  zero.rowValues = {1};
  zero.cells = {0, 0, 5};
  ASSERT_EQ(BreakEvenEdges(zero).size(), 1u);
  EXPECT_EQ(BreakEvenEdges(zero)[0].x1, 2);
}

TEST(HeatMapPicture, PdfPageTextsAndTheLinesPathInTheSvg) {
  testing::TempDir dir;
  const HeatMapContent map = ThreeByThree();
  const fs::path pdf = Written(dir, "karte.pdf", RenderHeatMap(map, PictureFormat::kPdf));
  const std::string info = Output("pdfinfo " + Quoted(pdf));
  EXPECT_EQ(testing::InfoField(info, "Pages"), "1");
  EXPECT_EQ(testing::InfoField(info, "Page size").substr(0, 21), "841.89 x 595.276 pts ");
  const std::string text = Words(Output("pdftotext " + Quoted(pdf) + " -"));
  for (const char* part : {"A.DAT – Gewinn nach Verkaufsauflage und Ladenpreis", "Ladenpreis (€)",
                           "Verkaufsauflage (Expl.)", "Gewinn (€)", "Gewinn = 0", "8.822 €",
                           "−3.196 €", "1.500", "1.000", "500", "10", "15", "20",
                           // the cells' own values: few cells leave room for them
                           "1.411", "−1.794", "4.617", "411"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  }

  const std::string svg = RenderHeatMap(map, PictureFormat::kSvg);
  EXPECT_NE(svg.find("width=\"841.89pt\" height=\"595.276pt\""), std::string::npos)
      << svg.substr(0, 300);
  // The line: one black path through the edges, on the cells' corners.
  const HeatMapPlot plot = HeatMapPlotArea(map, kHeatMapPageWidth, kHeatMapPageHeight);
  const double w = (plot.right - plot.left) / 3, h = (plot.bottom - plot.top) / 3;
  std::vector<double> want;
  for (const EdgeSegment& e : BreakEvenEdges(map)) {
    for (const double v : {plot.left + e.x1 * w, plot.bottom - e.y1 * h, plot.left + e.x2 * w,
                           plot.bottom - e.y2 * h}) {
      want.push_back(v);
    }
  }
  bool found = false;
  for (const std::vector<double>& path : BlackPaths(svg)) {
    if (path.size() != want.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < want.size(); ++i)
      same = same && std::fabs(path[i] - want[i]) < 0.01;
    found = found || same;
  }
  EXPECT_TRUE(found) << "no black path along the edges";
}

TEST(HeatMapPicture, PngOfTheGivenSizeWithTheScalesColoursInItsCells) {
  const HeatMapContent map = ThreeByThree();
  const testing::RgbImage png =
      testing::DecodePng(RenderHeatMap(map, PictureFormat::kPng, 900, 600));
  ASSERT_TRUE(png.ok) << png.error;
  EXPECT_EQ(png.width, 900);
  EXPECT_EQ(png.height, 600);
  const HeatMapPlot plot = HeatMapPlotArea(map, 900, 600);
  const auto at = [&](double x, double y) {
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * 900 + static_cast<std::size_t>(x));
    return Rgb{png.rgb[i], png.rgb[i + 1], png.rgb[i + 2]};
  };
  const auto cell = [&](int row, int col) {
    const double w = (plot.right - plot.left) / 3, h = (plot.bottom - plot.top) / 3;
    // Near the corner of the cell, away from its value in the middle.
    return at(plot.left + (col + 0.15) * w, plot.bottom - (row + 0.85) * h);
  };
  const auto same = [](Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  EXPECT_TRUE(same(cell(0, 0), kDeepLoss));  // the largest loss
  EXPECT_TRUE(same(cell(2, 2), kDeepGain));  // the largest gain
  const Rgb smallLoss = cell(0, 2), smallGain = cell(2, 0);
  EXPECT_GT(smallLoss.r, smallLoss.g);  // pale red
  EXPECT_GT(smallLoss.g, 180);
  EXPECT_GT(smallGain.g, smallGain.r);  // pale green
  EXPECT_GT(smallGain.r, 180);
  // The line in black where the first row meets the second in the middle column.
  const double w = (plot.right - plot.left) / 3, h = (plot.bottom - plot.top) / 3;
  EXPECT_TRUE(same(at(plot.left + 1.5 * w, plot.bottom - h), Rgb{0, 0, 0}));
}

TEST(PresentationNumbers, GermanNumbersAndTheDivergingScale) {
  struct Case {
    double v;
    int decimals;
    const char* text;
  };
  const Case cases[] = {{-12345.6, 2, "−12.345,60"},
                        {1000, 0, "1.000"},
                        {999.995, 2, "1.000,00"},
                        {-0.004, 2, "0,00"},
                        {0, 0, "0"},
                        {1234567, 0, "1.234.567"},
                        {19.9, 2, "19,90"},
                        {-3196.26, 0, "−3.196"}};
  for (const Case& c : cases) EXPECT_EQ(GermanNumber(c.v, c.decimals), c.text) << c.v;
  const auto same = [](Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  EXPECT_TRUE(same(DivergingColour(0, 10, 100), kPaleZero));
  EXPECT_TRUE(same(DivergingColour(-10, 10, 100), kDeepLoss));
  EXPECT_TRUE(same(DivergingColour(-20, 10, 100), kDeepLoss));
  EXPECT_TRUE(same(DivergingColour(100, 10, 100), kDeepGain));
  const Rgb half = DivergingColour(50, 10, 100);
  EXPECT_EQ(half.g, (kPaleZero.g + kDeepGain.g + 1) / 2);
}

TornadoContent Chart() {
  TornadoContent chart;
  chart.title = "A.DAT – Gewinn, jede Eingabe ±10 %";
  chart.result = "Gewinn";
  chart.unit = "€";
  chart.minusLabel = "Eingabe −10 %";
  chart.plusLabel = "Eingabe +10 %";
  chart.base = 4214.95;
  chart.bars = {{"Ladenpreis 20,00 €", 3093.46, 5336.45},
                {"Rabattsatz 40 %", 4962.62, 3467.29},
                {"Fixe Herstellkosten 950.000,00 €", 4714.95, std::nullopt}};
  return chart;
}

TEST(TornadoPicture, PageTextsAndABarForEachSide) {
  testing::TempDir dir;
  const fs::path pdf = Written(dir, "t.pdf", RenderTornado(Chart(), PictureFormat::kPdf));
  const std::string info = Output("pdfinfo " + Quoted(pdf));
  EXPECT_EQ(testing::InfoField(info, "Page size").substr(0, 21), "841.89 x 595.276 pts ");
  const std::string text = Words(Output("pdftotext " + Quoted(pdf) + " -"));
  for (const char* part :
       {"A.DAT – Gewinn, jede Eingabe ±10 %", "Eingabe −10 %", "Eingabe +10 %",
        "Ladenpreis 20,00 €", "Rabattsatz 40 %", "Fixe Herstellkosten 950.000,00 €",
        "Gewinn 4.215 €", "Gewinn (€)", "3.000", "5.000"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  }
  // Two bars in each side's colour and the key's swatch: the empty side has none.
  const std::string svg = RenderTornado(Chart(), PictureFormat::kSvg);
  const auto count = [&](const std::string& fill) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = svg.find(fill, at)) != std::string::npos; ++at) ++n;
    return n;
  };
  EXPECT_EQ(count("fill:rgb(19.215686%,40.784314%,66.666667%)"), 4u);  // −10 %
  EXPECT_EQ(count("fill:rgb(90.196078%,52.156863%,11.764706%)"), 3u);  // +10 %
}

TEST(TornadoPicture, NiceTicksCoverTheRange) {
  struct Case {
    double lo, hi;
    std::vector<double> ticks;
  };
  const Case cases[] = {
      {906.64, 5569.81, {0, 1000, 2000, 3000, 4000, 5000, 6000}},
      {-120, 80, {-150, -100, -50, 0, 50, 100}},
      {0.2, 1.3, {0.2, 0.4, 0.6, 0.8, 1, 1.2, 1.4}},
      {2215.22, 2808.22, {2200, 2300, 2400, 2500, 2600, 2700, 2800, 2900}},
  };
  for (const Case& c : cases) {
    const std::vector<double> ticks = NiceTicks(c.lo, c.hi);
    ASSERT_EQ(ticks.size(), c.ticks.size()) << c.lo;
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], 1e-9);
  }
  // A single value still gets an axis around it.
  const std::vector<double> one = NiceTicks(500, 500);
  EXPECT_LT(one.front(), 500);
  EXPECT_GT(one.back(), 500);
}

TEST(GraphFile, TheReportsGraphPageAloneAsPdfAndSvg) {
  const std::optional<GraphPicture> graph = ReportGraph(testing::WithBothGraphs(), 1);
  ASSERT_TRUE(graph);
  testing::TempDir dir;
  const fs::path pdf = Written(dir, "g.pdf", RenderGraphFile(*graph, PictureFormat::kPdf));
  const std::string info = Output("pdfinfo " + Quoted(pdf));
  EXPECT_EQ(testing::InfoField(info, "Page size"), "528 x 408 pts");
  const std::string text = Words(Output("pdftotext " + Quoted(pdf) + " -"));
  EXPECT_NE(text.find("Ladenpreis-Grafik"), std::string::npos) << text;
  EXPECT_NE(text.find("(X-Achse = Preise, Y-Achse = Gesamtumsatz/Gesamtkosten)"), std::string::npos)
      << text;
  // Each solid line of the graph is a path from its first point to its last through the pixels'
  // centres, in pixels placed at 0.75 points a pixel beside a margin of 24 points.
  const std::string svg = RenderGraphFile(*graph, PictureFormat::kSvg);
  EXPECT_NE(svg.find("width=\"528pt\" height=\"408pt\""), std::string::npos);
  EXPECT_NE(svg.find("transform=\"matrix(0.75,0,0,0.75,24,24)\""), std::string::npos);
  const std::vector<std::vector<double>> black = BlackPaths(svg);
  int solid = 0, found = 0;
  for (const GraphPicture::Line& line : graph->lines) {
    if (line.dotted || line.colour != 15) continue;  // white on the screen, black on paper
    ++solid;
    const double want[] = {line.a.x + 0.5, line.a.y + 0.5, line.b.x + 0.5, line.b.y + 0.5};
    for (const std::vector<double>& path : black) {
      if (path.size() != 4) continue;
      bool same = true;
      for (int i = 0; i < 4; ++i) same = same && std::fabs(path[i] - want[i]) < 0.01;
      if (same) {
        ++found;
        break;
      }
    }
  }
  EXPECT_GT(solid, 0);
  EXPECT_EQ(found, solid);
}

}  // namespace presentation_test
}  // namespace zelvora
