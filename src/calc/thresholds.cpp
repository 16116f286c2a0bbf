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

  LongReal I(int n) const { return W(calc.InputItems[n].value); }
  LongReal R(int n) const { return W(calc.ResultItems[n].value); }
};

// Step 1: the auxiliary values, in this order; each is stored before the next one reads it.
void ComputeAuxiliaryValues(ThresholdStep& s) {
  Engine& e = s.e;
  const LongReal base = W(e.PercentBase);
  const LongReal vat = W(e.VatBase);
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
bool SolveCase(ThresholdStep& s, int result, LongReal denominator, LongReal numerator) {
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
  const LongReal cr = W(s.e.CreditableRoyalty);
  const LongReal earned =
      kind == Kind::kPrice ? ((W(r) * cr) + s.I(16)) * s.I(1) : ((s.I(0) * cr) + s.I(16)) * W(r);
  return !(earned < s.I(17));
}

// One solver: the two-case scheme with the guarantee test and, for Deckungsauflage with planned
// sales, the cap at one copy above them. The four formulas are passed evaluated; they have no
// effect of their own, and only the cases reached store them as Denominator and Numerator.
struct Formulas {
  LongReal d1, n1, d2, n2;
};

void RunSolver(ThresholdStep& s, int result, Kind kind, bool capped, const Formulas& f) {
  double& value = s.calc.ResultItems[result].value;
  if (!SolveCase(s, result, f.d1, f.n1)) return;
  if (!ReachesGuarantee(s, kind, value) && !SolveCase(s, result, f.d2, f.n2)) {
    value = 0;
    return;
  }
  if (capped && W(value) > s.I(1) + 1) value = 0;
}

// The ten solvers in their order. A price solver divides the costs of the run that do not depend
// on the price by the coverage of one unit of retail price over the copies sold; a quantity
// solver divides the quantity-independent costs by the coverage of one sold copy.
void RunSolvers(ThresholdStep& s) {
  const Engine& e = s.e;
  const LongReal I0 = s.I(0), I1 = s.I(1), I7 = s.I(7), I16 = s.I(16), I17 = s.I(17), I25 = s.I(25);
  const LongReal R3 = s.R(3), R9 = s.R(9);
  const LongReal FixedExtras = W(e.FixedExtras), NetFactor = W(e.NetFactor);
  const LongReal RatesLeft = W(e.RatesLeft), PriceRoyalty = W(e.PriceRoyalty);
  const LongReal CreditableRoyalty = W(e.CreditableRoyalty), ProfitShare = W(e.ProfitShare);
  const LongReal RunCosts = W(e.RunCosts), FixedCosts = W(e.FixedCosts);
  const LongReal CopyMargin = W(e.CopyMargin), OverheadShare = W(e.OverheadShare);
  const LongReal CopyVarCost = W(e.CopyVarCost);

  // 16 DS-Ladenpreis, 18 Mindest-Lp I, 19 Mindest-Lp II
  RunSolver(s, 16, Kind::kPrice, false,
            {((ProfitShare - PriceRoyalty) - CreditableRoyalty) * I1, (I1 * I16) + RunCosts,
             (ProfitShare - PriceRoyalty) * I1, I17 + RunCosts});
  RunSolver(s, 18, Kind::kPrice, false,
            {((OverheadShare - PriceRoyalty) - CreditableRoyalty) * I1, (I1 * I16) + RunCosts,
             (OverheadShare - PriceRoyalty) * I1, I17 + RunCosts});
  RunSolver(s, 19, Kind::kPrice, false,
            {(((NetFactor * RatesLeft) - PriceRoyalty) - CreditableRoyalty) * I1,
             (I1 * I16) + RunCosts, ((NetFactor * RatesLeft) - PriceRoyalty) * I1, I17 + RunCosts});

  // 17 DS-Verkaufsauflage
  RunSolver(s, 17, Kind::kQuantity, false,
            {(((ProfitShare - CreditableRoyalty) * I0) - CopyVarCost) - I16, FixedCosts,
             (I0 * ProfitShare) - CopyVarCost, I17 + FixedCosts});

  // Verkaufsauflage I and II; without planned sales they are Deckungsauflage I and II as well.
  const Formulas salesI{(((OverheadShare - CreditableRoyalty) * I0) - CopyVarCost) - I16,
                        FixedCosts, (I0 * OverheadShare) - CopyVarCost, I17 + FixedCosts};
  const Formulas salesII{((CopyMargin - I7) - (I0 * CreditableRoyalty)) - I16, FixedCosts,
                         CopyMargin - I7, I17 + FixedCosts};

  // 20 Deckungsauflage I, 21 Deckungsauflage II: with planned sales the production of the whole
  // run counts as spent, and the coverage of a copy holds no production cost. Each tests for
  // planned sales just before it runs.
  const LongReal runCoverage = (CopyMargin - (I0 * CreditableRoyalty)) - I16;
  if (s.calc.InputItems[1].value != 0) {
    RunSolver(s, 20, Kind::kQuantity, true,
              {runCoverage, (R3 + FixedExtras) + R9, CopyMargin, ((R3 + FixedExtras) + R9) + I17});
  } else {
    RunSolver(s, 20, Kind::kQuantity, false, salesI);
  }
  if (s.calc.InputItems[1].value != 0) {
    RunSolver(s, 21, Kind::kQuantity, true,
              {runCoverage, R3 + FixedExtras, CopyMargin, (R3 + FixedExtras) + I17});
  } else {
    RunSolver(s, 21, Kind::kQuantity, false, salesII);
  }

  // 22 Verkaufsauflage I, 23 Verkaufsauflage II
  RunSolver(s, 22, Kind::kQuantity, false, salesI);
  RunSolver(s, 23, Kind::kQuantity, false, salesII);

  // 24 DB-Ladenpreis, 25 DB-Verkaufsauflage: the contribution margin reaches the target I25.
  RunSolver(s, 24, Kind::kPrice, false,
            {(((NetFactor * RatesLeft) - PriceRoyalty) - CreditableRoyalty) * I1,
             ((I1 * I16) + RunCosts) + I25, ((NetFactor * RatesLeft) - PriceRoyalty) * I1,
             (I17 + RunCosts) + I25});
  RunSolver(s, 25, Kind::kQuantity, false,
            {((CopyMargin - I7) - (I0 * CreditableRoyalty)) - I16, I25 + FixedCosts,
             CopyMargin - I7, (I17 + FixedCosts) + I25});
}

}  // namespace

void SolveThresholds(Calculation& calc, Engine& engine) {
  ThresholdStep s{calc, engine};
  ComputeAuxiliaryValues(s);
  for (int k = 16; k <= 25; ++k) calc.ResultItems[k].value = 0;
  if (!(calc.ResultItems[12].value > 0)) return;
  RunSolvers(s);
}

}  // namespace zelvora
