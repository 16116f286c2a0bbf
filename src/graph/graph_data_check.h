// The data check of F3 and F7: whether the threshold results give each graph kind a usable x
// axis.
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
