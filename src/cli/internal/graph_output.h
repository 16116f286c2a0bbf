// The graph of F3 or F7 for a settled calculation, drawn on a page of its own and encoded as PNG.
#pragma once

#include <string>
#include <variant>

#include "graph/graph_drawing.h"
#include "model/calculation.h"
#include "pdf/picture_surface.h"

namespace zelvora {

// The PNG bytes of the graph, or the program's German message when the data check (or the
// range of the y axis) finds the chosen graph lacking.
struct GraphPng {
  std::string png;
  std::string lacking;  // UTF-8; empty when the graph was drawn
};

// As F3 (choice.DbGraph) or F7 after the load: Compute and the result column's range rule, the
// data check, then the chosen graph with the graph setting (1 to 9).
GraphPng DrawGraphPng(Calculation calc, const GraphChoice& choice, double graphSetting);

// The same graph as a file of the format: PNG as DrawGraphPng, PDF or SVG as the vector graph
// of the printed report's graph page (png then holds those bytes).
GraphPng DrawGraphFile(Calculation calc, const GraphChoice& choice, double graphSetting,
                       PictureFormat format);

}  // namespace zelvora
