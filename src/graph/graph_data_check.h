// The data check of the graphs: whether the threshold results give a usable range for the graph
// over the retail price and for the graph over the copies sold.
#pragma once

#include "model/calculation.h"

namespace zelvora {

// Which graph kinds lack data: each axis needs its end result (R16/R17 for F7, R24/R25 for F3)
// strictly above its threshold (R18 for the price axis, R23 for the copies axis).
struct GraphDataCheck {
  bool PriceGraphLacking = false;
  bool QuantityGraphLacking = false;
};
GraphDataCheck CheckGraphData(const Calculation& calc, bool DbGraph);

}  // namespace zelvora
