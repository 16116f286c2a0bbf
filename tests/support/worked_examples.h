// Worked example A, shared by the tests and the benchmarks: Ladenpreis 20, Verkaufsauflage 1000,
// Rabattsatz 40, Mehrwertsteuersatz 7, Fixe Herstellkosten 5000, Var.Herstellstückkosten 2, all
// else 0. Its thresholds: R16 = R18 = R19 = R24 = 7000 × 107 ÷ 60000 (12.4833), R17 = R22 = R23 =
// R25 = 542.5963, R20 = R21 = 624.1667.
#pragma once

#include "model/calculation.h"

namespace zelvora::testing {

inline Calculation WorkedExampleA() {
  Calculation calc = NewCalculation();
  calc.InputItems[Input::kLadenpreis].value = 20;
  calc.InputItems[Input::kVerkaufsauflage].value = 1000;
  calc.InputItems[Input::kRabattsatz].value = 40;
  calc.InputItems[Input::kMehrwertsteuersatz].value = 7;
  calc.InputItems[Input::kFixeHerstellkosten].value = 5000;
  calc.InputItems[Input::kVarHerstellstueckkosten].value = 2;
  return calc;
}

}  // namespace zelvora::testing
