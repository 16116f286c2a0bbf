// SolveThresholds: the twelve auxiliary values, then the ten thresholds 16 to 25, each the
// quotient of an amount to be covered and the coverage of one unit of the solved variable. Each
// solver first charges the creditable royalty per copy; when the royalty earned at that solution
// stays below the guarantee, it solves again with the guarantee as a fixed amount.
#include "calc/engine.h"
#include "calc/wide_math.h"

namespace zelvora {

namespace {

enum class Kind { kPrice, kQuantity };

struct ThresholdStep {
  Calculation& calc;
  Engine& e;

  Wide I(int n) const { return W(calc.InputItems[n].value); }
  Wide R(int n) const { return W(calc.ResultItems[n].value); }
};

// Step 1: the auxiliary values, in this order; each is stored before the next one reads it.
void ComputeAuxiliaryValues(ThresholdStep& s) {
  Engine& e = s.e;
  const Wide base = W(e.PercentBase);
  const Wide vat = W(e.VatBase);
  e.FixedExtras = Store((s.I(5) + s.I(12)) + (s.I(18) - s.I(19)));
  e.NetFactor = Store(Div(100 - s.I(3), vat * base));
  e.RatesLeft = Store(((100 - s.I(21)) - s.I(22)) - s.I(10));
  e.PriceRoyalty = Store(Div(s.I(8), base) + Div(s.I(9), vat));
  e.CreditableRoyalty =
      Store((Div(s.I(13), base) + Div(s.I(14), vat)) + (s.I(15) * W(e.NetFactor)));
  e.CopyCharges = Store(s.I(11) + s.I(4));
  e.ProfitShare = Store(((W(e.RatesLeft) - s.I(23)) - s.I(24)) * W(e.NetFactor));
  e.RunCosts = Store((s.R(3) + W(e.FixedExtras)) + (s.I(1) * W(e.CopyCharges)));
  e.FixedCosts = Store((s.I(6) + W(e.FixedExtras)) + (s.I(2) * s.I(7)));
  e.CopyMargin =
      Store((((s.I(0) * W(e.NetFactor)) * W(e.RatesLeft)) - (s.I(0) * W(e.PriceRoyalty))) -
            W(e.CopyCharges));
  e.OverheadShare = Store((W(e.RatesLeft) - s.I(23)) * W(e.NetFactor));
  e.CopyVarCost = Store(((s.I(0) * W(e.PriceRoyalty)) + W(e.CopyCharges)) + s.I(7));
}

// One case of a solver: the denominator, then the numerator; the quotient when both are above 0.
bool SolveCase(ThresholdStep& s, int result, Wide denominator, Wide numerator) {
  s.e.Denominator = Store(denominator);
  s.e.Numerator = Store(numerator);
  if (s.e.Denominator > 0 && s.e.Numerator > 0) {
    s.calc.ResultItems[result].value = Store(W(s.e.Numerator) / W(s.e.Denominator));
    return true;
  }
  return false;
}

// The creditable royalty earned at the first-case result r, against the guarantee I17.
bool ReachesGuarantee(const ThresholdStep& s, Kind kind, double r) {
  const Wide cr = W(s.e.CreditableRoyalty);
  const Wide earned =
      kind == Kind::kPrice ? ((W(r) * cr) + s.I(16)) * s.I(1) : ((s.I(0) * cr) + s.I(16)) * W(r);
  return !(earned < s.I(17));
}

// The formulas of one solver; each is evaluated only when its case is reached.
struct Solver {
  int result;
  Kind kind;
  bool capped;
  Wide (*d1)(const ThresholdStep&);
  Wide (*n1)(const ThresholdStep&);
  Wide (*d2)(const ThresholdStep&);
  Wide (*n2)(const ThresholdStep&);
};

// The two-case scheme with the guarantee test and, for Deckungsauflage, the cap at one copy above
// the planned sales.
void RunSolver(ThresholdStep& s, const Solver& solver) {
  if (!SolveCase(s, solver.result, solver.d1(s), solver.n1(s))) return;
  const double first = s.calc.ResultItems[solver.result].value;
  if (!ReachesGuarantee(s, solver.kind, first)) {
    if (!SolveCase(s, solver.result, solver.d2(s), solver.n2(s))) {
      s.calc.ResultItems[solver.result].value = 0;
      return;
    }
  }
  double& value = s.calc.ResultItems[solver.result].value;
  if (solver.capped && W(value) > s.I(1) + 1) value = 0;
}

// Shorthands for the working values inside the formula table.
Wide FE(const ThresholdStep& s) {
  return W(s.e.FixedExtras);
}
Wide NF(const ThresholdStep& s) {
  return W(s.e.NetFactor);
}
Wide RL(const ThresholdStep& s) {
  return W(s.e.RatesLeft);
}
Wide PR(const ThresholdStep& s) {
  return W(s.e.PriceRoyalty);
}
Wide CR(const ThresholdStep& s) {
  return W(s.e.CreditableRoyalty);
}
Wide PS(const ThresholdStep& s) {
  return W(s.e.ProfitShare);
}
Wide RC(const ThresholdStep& s) {
  return W(s.e.RunCosts);
}
Wide FC(const ThresholdStep& s) {
  return W(s.e.FixedCosts);
}
Wide CM(const ThresholdStep& s) {
  return W(s.e.CopyMargin);
}
Wide OS(const ThresholdStep& s) {
  return W(s.e.OverheadShare);
}
Wide CV(const ThresholdStep& s) {
  return W(s.e.CopyVarCost);
}

// Price solvers: the coverage of one unit of retail price over the copies sold.
Wide PriceN1(const ThresholdStep& s) {
  return (s.I(1) * s.I(16)) + RC(s);
}
Wide PriceN2(const ThresholdStep& s) {
  return s.I(17) + RC(s);
}

const Solver kDsPrice{
    16,      Kind::kPrice,
    false,   [](const ThresholdStep& s) { return ((PS(s) - PR(s)) - CR(s)) * s.I(1); },
    PriceN1, [](const ThresholdStep& s) { return (PS(s) - PR(s)) * s.I(1); },
    PriceN2};

const Solver kMinPriceI{
    18,      Kind::kPrice,
    false,   [](const ThresholdStep& s) { return ((OS(s) - PR(s)) - CR(s)) * s.I(1); },
    PriceN1, [](const ThresholdStep& s) { return (OS(s) - PR(s)) * s.I(1); },
    PriceN2};

Wide MarginPriceD1(const ThresholdStep& s) {
  return (((NF(s) * RL(s)) - PR(s)) - CR(s)) * s.I(1);
}
Wide MarginPriceD2(const ThresholdStep& s) {
  return ((NF(s) * RL(s)) - PR(s)) * s.I(1);
}

const Solver kMinPriceII{19, Kind::kPrice, false, MarginPriceD1, PriceN1, MarginPriceD2, PriceN2};

const Solver kDbPrice{24,
                      Kind::kPrice,
                      false,
                      MarginPriceD1,
                      [](const ThresholdStep& s) { return ((s.I(1) * s.I(16)) + RC(s)) + s.I(25); },
                      MarginPriceD2,
                      [](const ThresholdStep& s) { return (s.I(17) + RC(s)) + s.I(25); }};

// Quantity solvers: the coverage of one sold copy.
Wide FixedN1(const ThresholdStep& s) {
  return FC(s);
}
Wide FixedN2(const ThresholdStep& s) {
  return s.I(17) + FC(s);
}

const Solver kDsQuantity{
    17,      Kind::kQuantity,
    false,   [](const ThresholdStep& s) { return (((PS(s) - CR(s)) * s.I(0)) - CV(s)) - s.I(16); },
    FixedN1, [](const ThresholdStep& s) { return (s.I(0) * PS(s)) - CV(s); },
    FixedN2};

Wide OverheadQuantityD1(const ThresholdStep& s) {
  return (((OS(s) - CR(s)) * s.I(0)) - CV(s)) - s.I(16);
}
Wide OverheadQuantityD2(const ThresholdStep& s) {
  return (s.I(0) * OS(s)) - CV(s);
}

const Solver kSalesI{22,      Kind::kQuantity,    false,  OverheadQuantityD1,
                     FixedN1, OverheadQuantityD2, FixedN2};

Wide MarginQuantityD1(const ThresholdStep& s) {
  return ((CM(s) - s.I(7)) - (s.I(0) * CR(s))) - s.I(16);
}
Wide MarginQuantityD2(const ThresholdStep& s) {
  return CM(s) - s.I(7);
}

const Solver kSalesII{23,      Kind::kQuantity,  false,  MarginQuantityD1,
                      FixedN1, MarginQuantityD2, FixedN2};

const Solver kDbQuantity{25,
                         Kind::kQuantity,
                         false,
                         MarginQuantityD1,
                         [](const ThresholdStep& s) { return s.I(25) + FC(s); },
                         MarginQuantityD2,
                         [](const ThresholdStep& s) { return (s.I(17) + FC(s)) + s.I(25); }};

// Deckungsauflage with a planned sales quantity: the whole run's production is already spent.
Wide RunCoverageD1(const ThresholdStep& s) {
  return (CM(s) - (s.I(0) * CR(s))) - s.I(16);
}
Wide RunCoverageD2(const ThresholdStep& s) {
  return CM(s);
}

const Solver kBreakEvenI{
    20,
    Kind::kQuantity,
    true,
    RunCoverageD1,
    [](const ThresholdStep& s) { return (s.R(3) + FE(s)) + s.R(9); },
    RunCoverageD2,
    [](const ThresholdStep& s) { return ((s.R(3) + FE(s)) + s.R(9)) + s.I(17); }};

const Solver kBreakEvenII{21,
                          Kind::kQuantity,
                          true,
                          RunCoverageD1,
                          [](const ThresholdStep& s) { return s.R(3) + FE(s); },
                          RunCoverageD2,
                          [](const ThresholdStep& s) { return (s.R(3) + FE(s)) + s.I(17); }};

// Without a planned sales quantity, Deckungsauflage I and II are the sales quantities I and II.
const Solver kBreakEvenINoSales{20,      Kind::kQuantity,    false,  OverheadQuantityD1,
                                FixedN1, OverheadQuantityD2, FixedN2};
const Solver kBreakEvenIINoSales{21,      Kind::kQuantity,  false,  MarginQuantityD1,
                                 FixedN1, MarginQuantityD2, FixedN2};

}  // namespace

void SolveThresholds(Calculation& calc, Engine& engine) {
  ThresholdStep s{calc, engine};
  ComputeAuxiliaryValues(s);
  for (int k = 16; k <= 25; ++k) calc.ResultItems[k].value = 0;
  if (!(calc.ResultItems[12].value > 0)) return;

  RunSolver(s, kDsPrice);
  RunSolver(s, kMinPriceI);
  RunSolver(s, kMinPriceII);
  RunSolver(s, kDsQuantity);
  RunSolver(s, calc.InputItems[1].value != 0 ? kBreakEvenI : kBreakEvenINoSales);
  RunSolver(s, calc.InputItems[1].value != 0 ? kBreakEvenII : kBreakEvenIINoSales);
  RunSolver(s, kSalesI);
  RunSolver(s, kSalesII);
  RunSolver(s, kDbPrice);
  RunSolver(s, kDbQuantity);
}

}  // namespace zelvora
