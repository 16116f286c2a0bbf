// The calculation engine: ComputeCore turns the 26 inputs into results 0 to 15 and the working
// values; SolveThresholds fills the ten thresholds 16 to 25 in closed form; Compute runs both.
// Pure: it reads and writes the Calculation and the Engine, and touches nothing else. Within a
// step the engine computes in extended precision; every stored value is a double. A division by
// zero or an overflow (possible only with inputs that have not passed ClampEntryValue) throws
// PlatformFailure 11 or 6.
#pragma once

#include "model/calculation.h"

namespace zelvora {

// Working values of the last ComputeCore and SolveThresholds.
struct Engine {
  // ComputeCore
  double PercentBase = 0;
  double VatBase = 0;
  double GrossTurnover = 0;
  double TotalCost = 0;
  // SolveThresholds: auxiliary values and the two scratch values
  double FixedExtras = 0;
  double NetFactor = 0;
  double RatesLeft = 0;
  double PriceRoyalty = 0;
  double CreditableRoyalty = 0;
  double CopyCharges = 0;
  double ProfitShare = 0;
  double RunCosts = 0;
  double FixedCosts = 0;
  double CopyMargin = 0;
  double OverheadShare = 0;
  double CopyVarCost = 0;
  double Denominator = 0;
  double Numerator = 0;
};

// Results 0 to 15 and PercentBase, VatBase, GrossTurnover, TotalCost; leaves results 16 to 25 and
// the values of SolveThresholds as they are.
void ComputeCore(Calculation& calc, Engine& engine);
// The first steps of ComputeCore, as far as the total cost: results 0 to 6 and 13, PercentBase,
// VatBase, GrossTurnover and TotalCost, the same to the bit as ComputeCore gives them. Each
// result ComputeCore writes depends on the inputs alone, so a ComputeCore afterwards completes
// the rest. For loops that need only revenue and cost.
void ComputeRevenueAndCost(Calculation& calc, Engine& engine);
// Results 16 to 25 from the inputs and the results of the ComputeCore that has just run.
void SolveThresholds(Calculation& calc, Engine& engine);
void Compute(Calculation& calc, Engine& engine);

// The per-copy view: when Verkaufsauflage is above 0, the money results 0-7, 9, 10, 12 and 13
// are divided by it, in ascending order; otherwise nothing changes.
void DivideResultsPerCopy(Calculation& calc);

}  // namespace zelvora
