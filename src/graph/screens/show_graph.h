// F3 and F7: the graph dialog and the graph of revenue and costs.
#pragma once

#include <optional>

#include "form/app.h"
#include "graph/graph_drawing.h"
#include "model/calculation.h"

namespace zelvora {

// Which graph kinds lack data: each axis needs its end result (R16/R17 for F7, R24/R25 for F3)
// strictly above its threshold (R18 for the price axis, R23 for the copies axis).
struct GraphDataCheck {
  bool PriceGraphLacking = false;
  bool QuantityGraphLacking = false;
};
GraphDataCheck CheckGraphData(const Calculation& calc, bool DbGraph);

// The two answer rows at rows 32 and 33; ends with the choice after F10 on a complete and
// available choice, or with nothing after Esc (the function-key bar is then given back).
std::optional<GraphChoice> GraphDialog(App& app, const GraphDataCheck& check);

// Compute, the result column, the data check, the dialog and the graph; app.DbGraph says F3.
void ShowGraph(App& app);

}  // namespace zelvora
