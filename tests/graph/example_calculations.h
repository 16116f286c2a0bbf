// Calculations for the graph tests.
#pragma once

#include "model/calculation.h"
#include "support/worked_examples.h"

namespace zelvora::testing {

// Worked example A: retail price 20, 1000 copies sold, 40 % discount, 7 % tax, fixed production
// costs 5000, 2 a copy, all else 0. R16 = R18 = R19 = R24 = 12.4833 and R17 = R22 = R23 = R25 =
// 542.5963: every end equals its threshold, so the data check finds both graph kinds lacking.
inline Calculation ExampleA() {
  return WorkedExampleA();
}

// Example A with one input changed.
inline Calculation ExampleAWith(int item, double value) {
  Calculation calc = ExampleA();
  calc.InputItems[item].value = value;
  return calc;
}

}  // namespace zelvora::testing
