// ComputeCore: the 21 steps from the inputs to results 0 to 15. Each right-hand side is evaluated
// as parenthesised, innermost first, left to right, in extended precision; each arrow stores a
// double, which later steps read back.
#include "calc/engine.h"
#include "calc/wide_math.h"

namespace zelvora {

namespace {

struct CoreStep {
  Calculation& calc;
  Engine& e;

  LongReal I(int n) const { return W(calc.InputItems[n].value); }
  LongReal R(int n) const { return W(calc.ResultItems[n].value); }
  void SetR(int n, LongReal v) { calc.ResultItems[n].value = Store(v); }
};

// Steps 1 to 4: the percent base, the tax base, the retail value of the copies sold and the net
// revenue.
void ComputeRevenue(CoreStep& s) {
  s.e.PercentBase = 100;
  s.e.VatBase = Store(s.I(20) + 100);
  s.e.GrossTurnover = Store(s.I(0) * s.I(1));
  s.SetR(0, Div((100 - s.I(3)) * W(s.e.GrossTurnover), W(s.e.VatBase)));
}

// Steps 5 to 7: distribution, advertising and production costs.
void ComputeCostBlocks(CoreStep& s) {
  const LongReal base = W(s.e.PercentBase);
  s.SetR(1, Div(s.R(0) * s.I(21), base) + (s.I(1) * s.I(4)));
  s.SetR(2, Div(s.R(0) * s.I(22), base) + s.I(5));
  s.SetR(3, ((s.I(1) + s.I(2)) * s.I(7)) + s.I(6));
}

// Steps 8 to 12: the creditable royalty earned, the guarantee as its floor, then the royalties
// that are always charged in full.
void ComputeRoyalties(CoreStep& s) {
  const LongReal base = W(s.e.PercentBase);
  const LongReal gross = W(s.e.GrossTurnover);
  const LongReal vat = W(s.e.VatBase);
  s.SetR(13, Div(s.I(13) * gross, base) + Div(s.I(14) * gross, vat));
  s.SetR(13, (Div(s.R(0) * s.I(15), base) + s.R(13)) + (s.I(1) * s.I(16)));
  const double earned = s.calc.ResultItems[13].value;
  const double guarantee = s.calc.InputItems[17].value;
  s.calc.ResultItems[4].value = guarantee <= earned ? earned : guarantee;
  s.SetR(4, (Div(s.I(8) * gross, base) + s.R(4)) + Div(s.I(9) * gross, vat));
  s.SetR(4, ((Div(s.R(0) * s.I(10), base) + s.R(4)) + (s.I(1) * s.I(11))) + s.I(12));
}

// Steps 13 to 15: other costs and revenue, and the total cost.
void ComputeTotalCost(CoreStep& s) {
  s.SetR(5, s.I(18));
  s.SetR(6, s.I(19));
  s.e.TotalCost = Store((((s.R(1) + s.R(2)) + s.R(3)) + s.R(4)) + (s.R(5) - s.R(6)));
}

// Steps 16 and 17: the contribution margin, overhead and profit.
void ComputeMargins(CoreStep& s) {
  s.SetR(7, s.R(0) - W(s.e.TotalCost));
  s.SetR(9, Div(s.R(0) * s.I(23), W(s.e.PercentBase)));
  s.SetR(10, s.R(7) - s.R(9));
}

// Steps 18 to 21: the two margins in percent, the investment, the print run and the multiplier.
void ComputeKeyFigures(CoreStep& s) {
  if (s.calc.ResultItems[0].value > 0) {
    s.SetR(8, Div(s.R(7) * 100, s.R(0)));
    s.SetR(11, Div(s.R(10) * 100, s.R(0)));
  } else {
    s.SetR(8, 0);
    s.SetR(11, 0);
  }
  s.SetR(12, (((s.I(5) + s.I(12)) + s.I(17)) + (s.I(18) - s.I(19))) + s.R(3));
  s.SetR(14, s.I(1) + s.I(2));
  s.SetR(15, 0);
  if (s.calc.InputItems[1].value > 0 && s.calc.ResultItems[3].value > 0) {
    s.SetR(15, Div(s.I(0), Div(s.R(3), s.I(1))));
  }
}

}  // namespace

void ComputeRevenueAndCost(Calculation& calc, Engine& engine) {
  CoreStep s{calc, engine};
  ComputeRevenue(s);
  ComputeCostBlocks(s);
  ComputeRoyalties(s);
  ComputeTotalCost(s);
}

void ComputeCore(Calculation& calc, Engine& engine) {
  ComputeRevenueAndCost(calc, engine);
  CoreStep s{calc, engine};
  ComputeMargins(s);
  ComputeKeyFigures(s);
}

}  // namespace zelvora
