// The drawing of one graph with GraphSetting 1 (512 points, both fills), its two fills alone, and
// the PNG encoding of the drawn page.
#include <benchmark/benchmark.h>

#include "calc/engine.h"
#include "console/graphics_page.h"
#include "graph/graph_canvas.h"
#include "graph/graph_drawing.h"
#include "model/calculation.h"
#include "png/png_writer.h"
#include "support/worked_examples.h"
#include "terminal/internal/bitmap_blocks.h"
#include "terminal/internal/bitmap_kitty.h"
#include "terminal/internal/bitmap_scale.h"
#include "terminal/internal/bitmap_sixel.h"

namespace zelvora {
namespace {

// Retail price 20, 1000 copies sold, 40 % discount, 7 % tax, fixed production costs 5000,
// 2 a copy, a target profit of 10 % of the net proceeds: both graph kinds have data.
Calculation ExampleCalculation() {
  Calculation calc = testing::WorkedExampleA();
  calc.InputItems[24].value = 10;
  return calc;
}

struct Prepared {
  Calculation calc = ExampleCalculation();
  Engine engine;
  GraphChoice choice;
  GraphRange range;
};

Prepared Prepare(int xItem) {
  Prepared p;
  p.choice.XItem = xItem;
  Compute(p.calc, p.engine);
  const double saved = p.calc.InputItems[xItem].value;
  p.range = ComputeGraphRange(p.calc, p.engine, p.choice);
  p.calc.InputItems[xItem].value = saved;
  return p;
}

void BM_DrawGraph(benchmark::State& state) {
  Prepared p = Prepare(static_cast<int>(state.range(0)));
  if (!GraphRangeUsable(p.range)) {
    state.SkipWithError("the example has no graph range");
    return;
  }
  GraphicsPage page;
  GraphDrawn drawn;
  for (auto _ : state) {
    drawn = DrawGraphPage(page, p.calc, p.engine, p.choice, 1, p.range);
    benchmark::DoNotOptimize(page.Pixels().data());
  }
  state.counters["points"] = drawn.points;
  state.counters["hatched"] = drawn.hatched;
}
BENCHMARK(BM_DrawGraph)->Arg(0)->Arg(1)->ArgName("XItem")->Unit(benchmark::kMicrosecond);

// The two hatchings of the drawn graph alone, filled again and again: the fill reaches the same
// pixels each time, as it stops only at the white lines.
void BM_FillGraphAreas(benchmark::State& state) {
  Prepared p = Prepare(0);
  GraphicsPage page;
  const GraphDrawn d = DrawGraphPage(page, p.calc, p.engine, p.choice, 1, p.range);
  for (auto _ : state) {
    page.FloodFill(ToPixel(d.lastPx - 1), ToPixel(d.lastPr + 10), ProfitTile, GraphColours::Line);
    page.FloodFill(GraphGeometry::PlotLeft + 1, 422, LossTile, GraphColours::Line);
    benchmark::DoNotOptimize(page.Pixels().data());
  }
}
BENCHMARK(BM_FillGraphAreas)->Unit(benchmark::kMicrosecond);

GraphicsPage DrawnPage();

void BM_EncodePng(benchmark::State& state) {
  const GraphicsPage page = DrawnPage();
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string png = EncodePng(page);
    size = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMicrosecond);

// A drawn page, for the encoders.
GraphicsPage DrawnPage() {
  Prepared p = Prepare(0);
  GraphicsPage page;
  if (GraphRangeUsable(p.range)) DrawGraphPage(page, p.calc, p.engine, p.choice, 1, p.range);
  return page;
}

// The sixel image of a page at the size the terminal shows it (width × height pixels).
void BM_EncodeSixel(benchmark::State& state) {
  const GraphicsPage page = DrawnPage();
  const int width = static_cast<int>(state.range(0));
  const int height = width * 3 / 4;
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string sixel = EncodeSixel(page, width, height);
    size = sixel.size();
    benchmark::DoNotOptimize(sixel.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodeSixel)
    ->Arg(480)
    ->Arg(640)
    ->Arg(1000)
    ->ArgName("width")
    ->Unit(benchmark::kMicrosecond);

// The kitty image of a page at the size the terminal shows it: scaled, as an 8-bit PNG, in
// base64 chunks.
void BM_EncodeKitty(benchmark::State& state) {
  const GraphicsPage page = DrawnPage();
  const int width = static_cast<int>(state.range(0));
  const int height = width * 3 / 4;
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string kitty = KittyImage(EncodePng(ScalePage(page, width, height)), 0, 0);
    size = kitty.size();
    benchmark::DoNotOptimize(kitty.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodeKitty)
    ->Arg(480)
    ->Arg(640)
    ->Arg(1000)
    ->ArgName("width")
    ->Unit(benchmark::kMicrosecond);

// The block-character drawing of a page over an 80 × 43 window.
void BM_RenderBlocks(benchmark::State& state) {
  const GraphicsPage page = DrawnPage();
  for (auto _ : state) {
    const auto cells = RenderBlocks(page, 80, 43);
    benchmark::DoNotOptimize(cells.data());
  }
}
BENCHMARK(BM_RenderBlocks)->Unit(benchmark::kMicrosecond);

// The same with the full blocks of the Linux console.
void BM_RenderFullBlocks(benchmark::State& state) {
  const GraphicsPage page = DrawnPage();
  for (auto _ : state) {
    const auto cells = RenderBlocks(page, 80, 43, BlockGlyphs::kFullBlocks);
    benchmark::DoNotOptimize(cells.data());
  }
}
BENCHMARK(BM_RenderFullBlocks)->Unit(benchmark::kMicrosecond);

std::string PngOfPage(const GraphicsPage& page) {
  return EncodePng(page);
}
std::string SixelOfPage(const GraphicsPage& page) {
  return EncodeSixel(page, 640, 480);
}
// The reduced image of a small window (xterm's default 80 × 43 of 6 × 13 cells).
std::string SmallSixelOfPage(const GraphicsPage& page) {
  return EncodeSixel(page, 480, 360);
}

// One graph from the calculation to the bytes for the file or the terminal.
void BM_DrawGraphAndEncode(benchmark::State& state, std::string (*encode)(const GraphicsPage&)) {
  Prepared p = Prepare(0);
  if (!GraphRangeUsable(p.range)) {
    state.SkipWithError("the example has no graph range");
    return;
  }
  GraphicsPage page;
  for (auto _ : state) {
    DrawGraphPage(page, p.calc, p.engine, p.choice, 1, p.range);
    const std::string bytes = encode(page);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK_CAPTURE(BM_DrawGraphAndEncode, png, PngOfPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawGraphAndEncode, sixel, SixelOfPage)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawGraphAndEncode, sixel_480, SmallSixelOfPage)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zelvora
