/*
 * Computes a loaded calculation and renders its graph as the bytes of a PNG, PDF or SVG file. Each
 * format first passes through GraphLacking, which computes the results, checks them and fills the
 * axis range; drawing may follow only when it returns "". PNG is drawn on a pixel page, the others
 * on a recorder. The GraphPng returned holds either the bytes or the message.
 */
#include "cli/internal/graph_output.h"

#include "base/messages.h"
#include "calc/engine.h"
#include "calc/pictures.h"
#include "graph/graph_data_check.h"
#include "pdf/graph_file.h"
#include "png/png_writer.h"

namespace zelvora {

namespace {

// F7's steps after the load up to the graph: Compute, the range rule, the data check and the
// range of the y axis; the program's message where the graph is lacking, else "".
std::string GraphLacking(Calculation& calc, Engine& engine, const GraphChoice& choice,
                         GraphRange& range) {
  Compute(calc, engine);
  ClampResultValues(calc);
  const GraphDataCheck check = CheckGraphData(calc, choice.DbGraph);
  if (check.PriceGraphLacking && check.QuantityGraphLacking) return std::string(kGraphDataLacking);
  // At least one graph can be drawn here, so the message names the chosen kind that cannot.
  if (choice.XItem == 0 ? check.PriceGraphLacking : check.QuantityGraphLacking) {
    return Fill(kGraphKindLacking, choice.XItem == 0 ? kPriceGraph : kQuantityGraph);
  }
  range = ComputeGraphRange(calc, engine, choice);
  if (!GraphRangeUsable(range)) return std::string(kGraphDataLacking);
  return "";
}

}  // namespace

// The calculation is taken by value, as computing and clamping change it.
GraphPng DrawGraphFile(Calculation calc, const GraphChoice& choice, double graphSetting,
                       PictureFormat format) {
  if (format == PictureFormat::kPng) return DrawGraphPng(std::move(calc), choice, graphSetting);
  Engine engine;
  GraphRange range{};
  if (std::string lacking = GraphLacking(calc, engine, choice, range); !lacking.empty()) {
    return {"", lacking};
  }
  PictureRecorder recorder;
  // The engine that computed the results also serves the drawing.
  DrawGraphOn(recorder, calc, engine, choice, graphSetting, range);
  return {RenderGraphFile(recorder.Picture(), format), ""};
}

GraphPng DrawGraphPng(Calculation calc, const GraphChoice& choice, double graphSetting) {
  Engine engine;
  GraphRange range{};
  if (std::string lacking = GraphLacking(calc, engine, choice, range); !lacking.empty()) {
    return {"", lacking};
  }
  GraphicsPage page;
  DrawGraphPage(page, calc, engine, choice, graphSetting, range);
  return {EncodePng(page), ""};
}

}  // namespace zelvora
