// ComputeCore: the 21 steps from the inputs to results 0 to 15. Each right-hand side is evaluated
// as parenthesised, innermost first, left to right, in extended precision; each arrow stores a
// double, which later steps read back.
#include "calc/engine.h"
#include "calc/internal/wide_math.h"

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
  s.e.VatBase = Store(s.I(Input::kMehrwertsteuersatz) + 100);
  s.e.GrossTurnover = Store(s.I(Input::kLadenpreis) * s.I(Input::kVerkaufsauflage));
  s.SetR(Result::kUmsatz,
         Div((100 - s.I(Input::kRabattsatz)) * W(s.e.GrossTurnover), W(s.e.VatBase)));
}

// Steps 5 to 7: distribution, advertising and production costs.
void ComputeCostBlocks(CoreStep& s) {
  const LongReal base = W(s.e.PercentBase);
  s.SetR(Result::kVertriebskosten,
         Div(s.R(Result::kUmsatz) * s.I(Input::kVertriebskostensatzNp), base) +
             (s.I(Input::kVerkaufsauflage) * s.I(Input::kVertriebsstueckkosten)));
  s.SetR(Result::kWerbekosten, Div(s.R(Result::kUmsatz) * s.I(Input::kWerbekostensatzNp), base) +
                                   s.I(Input::kFesterWerbeetat));
  s.SetR(Result::kHerstellungskosten, ((s.I(Input::kVerkaufsauflage) + s.I(Input::kFreiexemplare)) *
                                       s.I(Input::kVarHerstellstueckkosten)) +
                                          s.I(Input::kFixeHerstellkosten));
}

// Steps 8 to 12: the creditable royalty earned, the guarantee as its floor, then the royalties
// that are always charged in full.
void ComputeRoyalties(CoreStep& s) {
  const LongReal base = W(s.e.PercentBase);
  const LongReal gross = W(s.e.GrossTurnover);
  const LongReal vat = W(s.e.VatBase);
  s.SetR(Result::kAbsatzhonAnr, Div(s.I(Input::kHonorarsatzLpAnr) * gross, base) +
                                    Div(s.I(Input::kHonorarsatzNlpAnr) * gross, vat));
  s.SetR(Result::kAbsatzhonAnr,
         (Div(s.R(Result::kUmsatz) * s.I(Input::kHonorarsatzNpAnr), base) +
          s.R(Result::kAbsatzhonAnr)) +
             (s.I(Input::kVerkaufsauflage) * s.I(Input::kHonorarstueckkoAnr)));
  const double earned = s.calc.ResultItems[Result::kAbsatzhonAnr].value;
  const double guarantee = s.calc.InputItems[Input::kHonorargarantieAnr].value;
  s.calc.ResultItems[Result::kHonorarkosten].value = guarantee <= earned ? earned : guarantee;
  s.SetR(Result::kHonorarkosten,
         (Div(s.I(Input::kHonorarsatzLp) * gross, base) + s.R(Result::kHonorarkosten)) +
             Div(s.I(Input::kHonorarsatzNlp) * gross, vat));
  s.SetR(Result::kHonorarkosten,
         ((Div(s.R(Result::kUmsatz) * s.I(Input::kHonorarsatzNp), base) +
           s.R(Result::kHonorarkosten)) +
          (s.I(Input::kVerkaufsauflage) * s.I(Input::kHonorarstueckkosten))) +
             s.I(Input::kHonorarpauschale));
}

// Steps 13 to 15: other costs and revenue, and the total cost.
void ComputeTotalCost(CoreStep& s) {
  s.SetR(Result::kSonstigeKosten, s.I(Input::kSonstigeKosten));
  s.SetR(Result::kSonstigeErloese, s.I(Input::kSonstigeErloese));
  s.e.TotalCost = Store((((s.R(Result::kVertriebskosten) + s.R(Result::kWerbekosten)) +
                          s.R(Result::kHerstellungskosten)) +
                         s.R(Result::kHonorarkosten)) +
                        (s.R(Result::kSonstigeKosten) - s.R(Result::kSonstigeErloese)));
}

// Steps 16 and 17: the contribution margin, overhead and profit.
void ComputeMargins(CoreStep& s) {
  s.SetR(Result::kDeckungsbeitrag, s.R(Result::kUmsatz) - W(s.e.TotalCost));
  s.SetR(Result::kGemeinkosten,
         Div(s.R(Result::kUmsatz) * s.I(Input::kGemeinkostensatzNp), W(s.e.PercentBase)));
  s.SetR(Result::kGewinn, s.R(Result::kDeckungsbeitrag) - s.R(Result::kGemeinkosten));
}

// Steps 18 to 21: the two margins in percent, the investment, the print run and the multiplier.
void ComputeKeyFigures(CoreStep& s) {
  if (s.calc.ResultItems[Result::kUmsatz].value > 0) {
    s.SetR(Result::kDeckungsspanne, Div(s.R(Result::kDeckungsbeitrag) * 100, s.R(Result::kUmsatz)));
    s.SetR(Result::kGewinnspanne, Div(s.R(Result::kGewinn) * 100, s.R(Result::kUmsatz)));
  } else {
    s.SetR(Result::kDeckungsspanne, 0);
    s.SetR(Result::kGewinnspanne, 0);
  }
  s.SetR(Result::kInvestitionskosten,
         (((s.I(Input::kFesterWerbeetat) + s.I(Input::kHonorarpauschale)) +
           s.I(Input::kHonorargarantieAnr)) +
          (s.I(Input::kSonstigeKosten) - s.I(Input::kSonstigeErloese))) +
             s.R(Result::kHerstellungskosten));
  s.SetR(Result::kDruckauflage, s.I(Input::kVerkaufsauflage) + s.I(Input::kFreiexemplare));
  s.SetR(Result::kMultiplikator, 0);
  if (s.calc.InputItems[Input::kVerkaufsauflage].value > 0 &&
      s.calc.ResultItems[Result::kHerstellungskosten].value > 0) {
    s.SetR(Result::kMultiplikator,
           Div(s.I(Input::kLadenpreis),
               Div(s.R(Result::kHerstellungskosten), s.I(Input::kVerkaufsauflage))));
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
