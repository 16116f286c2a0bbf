/*
 * Judges both graph kinds from results computed beforehand.
 */
#include "graph/graph_data_check.h"

namespace zelvora {

GraphDataCheck CheckGraphData(const Calculation& calc, bool DbGraph) {
  const auto R = [&](int n) { return calc.ResultItems[n].value; };
  const int priceEnd = DbGraph ? 24 : 16;
  GraphDataCheck check;
  // Negated rather than written as <=, so that a result that is not a number also counts as
  // lacking.
  check.PriceGraphLacking = !(R(priceEnd) > R(18));
  check.QuantityGraphLacking = !(R(priceEnd + 1) > R(23));
  return check;
}

}  // namespace zelvora
