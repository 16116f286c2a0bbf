#include "cli/internal/graph_output.h"

#include "base/messages.h"
#include "calc/engine.h"
#include "calc/pictures.h"
#include "graph/graph_data_check.h"
#include "png/png_writer.h"

namespace zelvora {

GraphPng DrawGraphPng(Calculation calc, const GraphChoice& choice, double graphSetting) {
  Engine engine;
  Compute(calc, engine);
  ClampResultValues(calc);
  const GraphDataCheck check = CheckGraphData(calc, choice.DbGraph);
  if (check.PriceGraphLacking && check.QuantityGraphLacking) {
    return {"", std::string(kGraphDataLacking)};
  }
  if (choice.XItem == 0 ? check.PriceGraphLacking : check.QuantityGraphLacking) {
    return {"", Fill(kGraphKindLacking, choice.XItem == 0 ? kPriceGraph : kQuantityGraph)};
  }
  const GraphRange range = ComputeGraphRange(calc, engine, choice);
  if (!GraphRangeUsable(range)) return {"", std::string(kGraphDataLacking)};
  GraphicsPage page;
  DrawGraphPage(page, calc, engine, choice, graphSetting, range);
  return {EncodePng(page), ""};
}

}  // namespace zelvora
