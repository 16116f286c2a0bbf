// The drawing of one graph with GraphSetting 1 (512 points, both fills) and the PNG encoding of
// the drawn page.
#include <benchmark/benchmark.h>

#include "calc/engine.h"
#include "console/graphics_page.h"
#include "console/png_writer.h"
#include "graph/graph_drawing.h"
#include "model/calculation.h"

namespace zelvora {
namespace {

// Retail price 20, 1000 copies sold, 40 % discount, 7 % tax, fixed production costs 5000,
// 2 a copy, a target profit of 10 % of the net proceeds: both graph kinds have data.
Calculation ExampleCalculation() {
  Calculation calc = NewCalculation();
  calc.InputItems[0].value = 20;
  calc.InputItems[1].value = 1000;
  calc.InputItems[3].value = 40;
  calc.InputItems[20].value = 7;
  calc.InputItems[6].value = 5000;
  calc.InputItems[7].value = 2;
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

void BM_EncodePng(benchmark::State& state) {
  Prepared p = Prepare(0);
  GraphicsPage page;
  if (GraphRangeUsable(p.range)) DrawGraphPage(page, p.calc, p.engine, p.choice, 1, p.range);
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string png = EncodePng(page);
    size = png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMicrosecond);

void BM_DrawGraphAndEncodePng(benchmark::State& state) {
  Prepared p = Prepare(0);
  if (!GraphRangeUsable(p.range)) {
    state.SkipWithError("the example has no graph range");
    return;
  }
  GraphicsPage page;
  for (auto _ : state) {
    DrawGraphPage(page, p.calc, p.engine, p.choice, 1, p.range);
    const std::string png = EncodePng(page);
    benchmark::DoNotOptimize(png.data());
  }
}
BENCHMARK(BM_DrawGraphAndEncodePng)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zelvora
