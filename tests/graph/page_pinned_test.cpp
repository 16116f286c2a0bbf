// Characteristic graphics pages against their pixels pinned in tests/graph/pages/: pages of random
// lines (solid, patterned, far off the page), rectangles, tiled fills and texts, fills of regions
// that reach the page's edges, and the graphs of a worked example. Each page is pinned as two
// PNG images: its colours (as the program writes TOMPRENA.PNG) and what set each pixel (black
// plain, green fill, magenta patterned line). With ZELVORA_PIN_PAGES=1 in the environment the
// images are written anew instead (then look at them before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "calc/engine.h"
#include "console/graphics_page.h"
#include "graph/graph_drawing.h"
#include "png/png_writer.h"
#include "support/png_reader.h"
#include "support/random_source.h"
#include "support/worked_examples.h"

namespace zelvora {
namespace {

using testing::Random;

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

// Lines (solid and in random patterns), rectangles, pixels, then fills seeded anywhere (on the
// border colour and off the page too) and texts that run off the grid.
void DrawShapes(GraphicsPage& page, Random& random) {
  page.Clear(random.Chance(70) ? 0 : random.Int(0, 31));
  const int border = random.Int(0, 15);
  for (int i = random.Int(20, 60); i > 0; --i) {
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
  for (int step = random.Int(3, 8); step > 0; --step) {
    if (random.Chance(70)) {
      const long long x = random.Chance(15) ? random.Int(-2, 641) : RandomCoordinate(random, 640);
      const long long y = random.Chance(15) ? random.Int(-2, 481) : RandomCoordinate(random, 480);
      page.FloodFill(x, y, RandomTile(random, border), random.Chance(90) ? border : border + 16);
    } else {
      std::string text(static_cast<std::size_t>(random.Int(0, 12)), ' ');
      for (char& c : text) c = static_cast<char>(random.Int(0, 255));
      page.Text(random.Int(-1, 62), random.Int(-12, 82), text, random.Int(0, 31));
    }
  }
}

// Few border lines: the regions reach the edges of the page and wrap round obstacles on rows 0
// and 479 and columns 0 and 639; three fills one after the other.
void DrawEdgeFills(GraphicsPage& page, Random& random) {
  page.Clear(0);
  const int border = random.Int(1, 15);
  for (int i = 0; i < 8; ++i) {
    const bool vertical = random.Chance(50);
    const long long at = random.Int(0, vertical ? 639 : 479);
    const long long from = random.Int(0, 200), to = random.Int(250, 639);
    if (vertical) {
      page.Line(at, from, at, to, border);
    } else {
      page.Line(from, at, to, at, border);
    }
  }
  for (int fill = 0; fill < 3; ++fill) {
    const long long x = random.Chance(50) ? random.Int(0, 1) * 639 : random.Int(0, 639);
    const long long y = random.Chance(50) ? random.Int(0, 1) * 479 : random.Int(0, 479);
    page.FloodFill(x, y, RandomTile(random, border), border);
  }
}

void DrawExampleGraph(GraphicsPage& page, const GraphChoice& choice, double setting) {
  Calculation calc = testing::WorkedExampleA();
  calc.InputItems[Input::kGewinnsatzNp].value = 10;
  Engine engine;
  Compute(calc, engine);
  const double saved = calc.InputItems[static_cast<std::size_t>(choice.XItem)].value;
  const GraphRange range = ComputeGraphRange(calc, engine, choice);
  calc.InputItems[static_cast<std::size_t>(choice.XItem)].value = saved;
  ASSERT_TRUE(GraphRangeUsable(range));
  DrawGraphPage(page, calc, engine, choice, setting, range);
}

std::string KindsPng(const GraphicsPage& page) {
  IndexedImage image;
  image.width = GraphicsPage::kWidth;
  image.height = GraphicsPage::kHeight;
  image.palette = {{0, 0, 0}, {0, 170, 0}, {170, 0, 170}};
  for (PixelKind kind : page.Kinds()) image.pixels.push_back(static_cast<std::uint8_t>(kind));
  return EncodePng(image);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first pixel where the two images differ, as "x,y", or "" when they are the same.
std::string FirstDifference(const std::string& png, const std::string& pinnedPng) {
  const testing::RgbImage a = testing::DecodePng(png), b = testing::DecodePng(pinnedPng);
  if (!b.ok) return "the pinned image cannot be read";
  if (a.width != b.width || a.height != b.height) return "other size";
  for (std::size_t i = 0; i < a.rgb.size(); ++i)
    if (a.rgb[i] != b.rgb[i])
      return std::to_string(i / 3 % static_cast<std::size_t>(a.width)) + "," +
             std::to_string(i / 3 / static_cast<std::size_t>(a.width));
  return "";
}

TEST(PinnedPages, CharacteristicPagesDrawTheirPinnedPixels) {
  const bool write = std::getenv("ZELVORA_PIN_PAGES") != nullptr;
  GraphicsPage page;  // one page for all, as the console keeps it
  Random shapes(20261224), edges(4711);
  const struct {
    const char* name;
    std::function<void()> draw;
  } pages[] = {
      {"shapes_1", [&] { DrawShapes(page, shapes); }},
      {"shapes_2", [&] { DrawShapes(page, shapes); }},
      {"shapes_3", [&] { DrawShapes(page, shapes); }},
      {"edge_fills", [&] { DrawEdgeFills(page, edges); }},
      {"price_graph",
       [&] {
         DrawExampleGraph(page, {false, 0, false}, 1);
       }},
      {"copies_per_copy_graph",
       [&] {
         DrawExampleGraph(page, {false, 1, true}, 1);
       }},
      {"db_price_graph_setting_9",
       [&] {
         DrawExampleGraph(page, {true, 0, false}, 9);
       }},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.name);
    p.draw();
    const std::string base = std::string(ZELVORA_SOURCE_DIR) + "/tests/graph/pages/" + p.name;
    const std::string colours = EncodePng(page), kinds = KindsPng(page);
    if (write) {
      std::ofstream(base + "_colours.png", std::ios::binary) << colours;
      std::ofstream(base + "_kinds.png", std::ios::binary) << kinds;
      continue;
    }
    EXPECT_EQ(FirstDifference(colours, ReadFile(base + "_colours.png")), "") << "colours";
    EXPECT_EQ(FirstDifference(kinds, ReadFile(base + "_kinds.png")), "") << "kinds";
  }
}

}  // namespace
}  // namespace zelvora
