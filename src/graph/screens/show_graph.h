// F3 and F7: the graph dialog and the graph of revenue and costs.
#pragma once

#include <optional>

#include "form/app.h"
#include "graph/graph_data_check.h"
#include "graph/graph_drawing.h"
#include "model/calculation.h"

namespace zelvora {

// The two answer rows at rows 32 and 33; ends with the choice after F10 on a complete and
// available choice, or with nothing after Esc (the function-key bar is then given back).
std::optional<GraphChoice> GraphDialog(App& app, const GraphDataCheck& check);

// Compute, the result column, the data check, the dialog and the graph; app.DbGraph says F3.
void ShowGraph(App& app);

}  // namespace zelvora
