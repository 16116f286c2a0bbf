// Building calculations for the engine tests, and checking all 26 results against expected values
// that were worked out by hand (as quotients of whole numbers, so the expected double is the
// correctly rounded exact value).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <utility>

#include "calc/engine.h"
#include "model/calculation.h"

namespace zelvora::testing {

// A new Calculation with the given (index, value) inputs, all others 0.
inline Calculation WithInputs(std::initializer_list<std::pair<int, double>> inputs) {
  Calculation calc = NewCalculation();
  for (const auto& [index, value] : inputs) calc.InputItems[index].value = value;
  return calc;
}

// Worked example A: Ladenpreis 20, Verkaufsauflage 1000, Rabattsatz 40, Fixe Herstellkosten 5000,
// Var.Herstellstückkosten 2, Mehrwertsteuersatz 7.
inline Calculation ExampleA() {
  return WithInputs({{Input::kLadenpreis, 20},
                     {Input::kVerkaufsauflage, 1000},
                     {Input::kRabattsatz, 40},
                     {Input::kFixeHerstellkosten, 5000},
                     {Input::kVarHerstellstueckkosten, 2},
                     {Input::kMehrwertsteuersatz, 7}});
}

// An expected result: exact, or allowed to differ from the exact quotient in its last bits.
struct Expected {
  double value;
  bool exact;
};
inline Expected Exact(double v) {
  return {v, true};
}
inline Expected Near(double v) {
  return {v, false};
}

inline void ExpectResults(const Calculation& calc, const std::array<Expected, kResultCount>& want) {
  for (int k = 0; k < kResultCount; ++k) {
    const double got = calc.ResultItems[k].value;
    if (want[k].exact) {
      EXPECT_EQ(got, want[k].value) << "result " << k;
    } else {
      EXPECT_DOUBLE_EQ(got, want[k].value) << "result " << k;
    }
  }
}

}  // namespace zelvora::testing
