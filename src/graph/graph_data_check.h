// The data check of F3 and F7: whether the threshold results give each graph kind a usable x axis,
// and the program's messages when they do not.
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

// The message when a graph has nothing to show (UTF-8).
inline constexpr const char* kGraphDataLacking = "Daten für Grafik nicht ausreichend! ";
// The middle parts of the warning "Warnung: Daten für " … "nicht ausreichend " that names the
// lacking graph kind.
inline constexpr const char* kPriceGraphName = "LP-Grafik ";
inline constexpr const char* kQuantityGraphName = "VA-Grafik ";

}  // namespace zelvora
