// SolveThresholds: the twelve auxiliary values, then the ten thresholds 16 to 25, each the
// quotient of an amount to be covered and the coverage of one unit of the solved variable. Each
// solver first charges the creditable royalty per copy; when the royalty earned at that solution
// stays below the guarantee, it solves again with the guarantee as a fixed amount.
#include "calc/engine.h"
#include "calc/internal/wide_math.h"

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
  e.FixedExtras = Store((s.I(Input::kFesterWerbeetat) + s.I(Input::kHonorarpauschale)) +
                        (s.I(Input::kSonstigeKosten) - s.I(Input::kSonstigeErloese)));
  e.NetFactor = Store(Div(100 - s.I(Input::kRabattsatz), vat * base));
  e.RatesLeft =
      Store(((100 - s.I(Input::kVertriebskostensatzNp)) - s.I(Input::kWerbekostensatzNp)) -
            s.I(Input::kHonorarsatzNp));
  e.PriceRoyalty =
      Store(Div(s.I(Input::kHonorarsatzLp), base) + Div(s.I(Input::kHonorarsatzNlp), vat));
  e.CreditableRoyalty =
      Store((Div(s.I(Input::kHonorarsatzLpAnr), base) + Div(s.I(Input::kHonorarsatzNlpAnr), vat)) +
            (s.I(Input::kHonorarsatzNpAnr) * W(e.NetFactor)));
  e.CopyCharges = Store(s.I(Input::kHonorarstueckkosten) + s.I(Input::kVertriebsstueckkosten));
  e.ProfitShare =
      Store(((W(e.RatesLeft) - s.I(Input::kGemeinkostensatzNp)) - s.I(Input::kGewinnsatzNp)) *
            W(e.NetFactor));
  e.RunCosts = Store((s.R(Result::kHerstellungskosten) + W(e.FixedExtras)) +
                     (s.I(Input::kVerkaufsauflage) * W(e.CopyCharges)));
  e.FixedCosts = Store((s.I(Input::kFixeHerstellkosten) + W(e.FixedExtras)) +
                       (s.I(Input::kFreiexemplare) * s.I(Input::kVarHerstellstueckkosten)));
  e.CopyMargin = Store((((s.I(Input::kLadenpreis) * W(e.NetFactor)) * W(e.RatesLeft)) -
                        (s.I(Input::kLadenpreis) * W(e.PriceRoyalty))) -
                       W(e.CopyCharges));
  e.OverheadShare = Store((W(e.RatesLeft) - s.I(Input::kGemeinkostensatzNp)) * W(e.NetFactor));
  e.CopyVarCost = Store(((s.I(Input::kLadenpreis) * W(e.PriceRoyalty)) + W(e.CopyCharges)) +
                        s.I(Input::kVarHerstellstueckkosten));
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

// The creditable royalty earned at the first-case result r, against the guarantee.
bool ReachesGuarantee(const ThresholdStep& s, Kind kind, double r) {
  const LongReal cr = W(s.e.CreditableRoyalty);
  const LongReal earned =
      kind == Kind::kPrice
          ? ((W(r) * cr) + s.I(Input::kHonorarstueckkoAnr)) * s.I(Input::kVerkaufsauflage)
          : ((s.I(Input::kLadenpreis) * cr) + s.I(Input::kHonorarstueckkoAnr)) * W(r);
  return !(earned < s.I(Input::kHonorargarantieAnr));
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
  if (capped && W(value) > s.I(Input::kVerkaufsauflage) + 1) value = 0;
}

// The ten solvers in their order. A price solver divides the costs of the run that do not depend
// on the price by the coverage of one unit of retail price over the copies sold; a quantity
// solver divides the quantity-independent costs by the coverage of one sold copy.
void RunSolvers(ThresholdStep& s) {
  const Engine& e = s.e;
  const LongReal price = s.I(Input::kLadenpreis), copies = s.I(Input::kVerkaufsauflage);
  const LongReal copyProduction = s.I(Input::kVarHerstellstueckkosten);
  const LongReal copyRoyalty = s.I(Input::kHonorarstueckkoAnr);
  const LongReal guarantee = s.I(Input::kHonorargarantieAnr);
  const LongReal targetMargin = s.I(Input::kDeckungsbeitrag);
  const LongReal production = s.R(Result::kHerstellungskosten),
                 overhead = s.R(Result::kGemeinkosten);
  const LongReal FixedExtras = W(e.FixedExtras), NetFactor = W(e.NetFactor);
  const LongReal RatesLeft = W(e.RatesLeft), PriceRoyalty = W(e.PriceRoyalty);
  const LongReal CreditableRoyalty = W(e.CreditableRoyalty), ProfitShare = W(e.ProfitShare);
  const LongReal RunCosts = W(e.RunCosts), FixedCosts = W(e.FixedCosts);
  const LongReal CopyMargin = W(e.CopyMargin), OverheadShare = W(e.OverheadShare);
  const LongReal CopyVarCost = W(e.CopyVarCost);

  // The break-even and minimum retail prices.
  RunSolver(s, Result::kDsLadenpreis, Kind::kPrice, false,
            {((ProfitShare - PriceRoyalty) - CreditableRoyalty) * copies,
             (copies * copyRoyalty) + RunCosts, (ProfitShare - PriceRoyalty) * copies,
             guarantee + RunCosts});
  RunSolver(s, Result::kMindestLpI, Kind::kPrice, false,
            {((OverheadShare - PriceRoyalty) - CreditableRoyalty) * copies,
             (copies * copyRoyalty) + RunCosts, (OverheadShare - PriceRoyalty) * copies,
             guarantee + RunCosts});
  RunSolver(s, Result::kMindestLpII, Kind::kPrice, false,
            {(((NetFactor * RatesLeft) - PriceRoyalty) - CreditableRoyalty) * copies,
             (copies * copyRoyalty) + RunCosts, ((NetFactor * RatesLeft) - PriceRoyalty) * copies,
             guarantee + RunCosts});

  // The break-even sales quantity.
  RunSolver(s, Result::kDsVerkaufsauflage, Kind::kQuantity, false,
            {(((ProfitShare - CreditableRoyalty) * price) - CopyVarCost) - copyRoyalty, FixedCosts,
             (price * ProfitShare) - CopyVarCost, guarantee + FixedCosts});

  // Verkaufsauflage I and II; without planned sales they are Deckungsauflage I and II as well.
  const Formulas salesI{(((OverheadShare - CreditableRoyalty) * price) - CopyVarCost) - copyRoyalty,
                        FixedCosts, (price * OverheadShare) - CopyVarCost, guarantee + FixedCosts};
  const Formulas salesII{
      ((CopyMargin - copyProduction) - (price * CreditableRoyalty)) - copyRoyalty, FixedCosts,
      CopyMargin - copyProduction, guarantee + FixedCosts};

  // Deckungsauflage I and II: with planned sales the production of the whole
  // run counts as spent, and the coverage of a copy holds no production cost. Each tests for
  // planned sales just before it runs.
  const LongReal runCoverage = (CopyMargin - (price * CreditableRoyalty)) - copyRoyalty;
  if (s.calc.InputItems[Input::kVerkaufsauflage].value != 0) {
    RunSolver(s, Result::kDeckungsauflageI, Kind::kQuantity, true,
              {runCoverage, (production + FixedExtras) + overhead, CopyMargin,
               ((production + FixedExtras) + overhead) + guarantee});
  } else {
    RunSolver(s, Result::kDeckungsauflageI, Kind::kQuantity, false, salesI);
  }
  if (s.calc.InputItems[Input::kVerkaufsauflage].value != 0) {
    RunSolver(s, Result::kDeckungsauflageII, Kind::kQuantity, true,
              {runCoverage, production + FixedExtras, CopyMargin,
               (production + FixedExtras) + guarantee});
  } else {
    RunSolver(s, Result::kDeckungsauflageII, Kind::kQuantity, false, salesII);
  }

  RunSolver(s, Result::kVerkaufsauflageI, Kind::kQuantity, false, salesI);
  RunSolver(s, Result::kVerkaufsauflageII, Kind::kQuantity, false, salesII);

  // DB-Ladenpreis and DB-Verkaufsauflage: the contribution margin reaches the target.
  RunSolver(
      s, Result::kDbLadenpreis, Kind::kPrice, false,
      {(((NetFactor * RatesLeft) - PriceRoyalty) - CreditableRoyalty) * copies,
       ((copies * copyRoyalty) + RunCosts) + targetMargin,
       ((NetFactor * RatesLeft) - PriceRoyalty) * copies, (guarantee + RunCosts) + targetMargin});
  RunSolver(s, Result::kDbVerkaufsauflage, Kind::kQuantity, false,
            {((CopyMargin - copyProduction) - (price * CreditableRoyalty)) - copyRoyalty,
             targetMargin + FixedCosts, CopyMargin - copyProduction,
             (guarantee + FixedCosts) + targetMargin});
}

}  // namespace

void SolveThresholds(Calculation& calc, Engine& engine) {
  ThresholdStep s{calc, engine};
  ComputeAuxiliaryValues(s);
  for (int k = Result::kDsLadenpreis; k <= Result::kDbVerkaufsauflage; ++k) {
    calc.ResultItems[k].value = 0;
  }
  if (!(calc.ResultItems[Result::kInvestitionskosten].value > 0)) return;
  RunSolvers(s);
}

}  // namespace zelvora
