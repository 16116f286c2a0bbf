// The whole report as data: the 290 lines of "TOMPRENA.DRK" for the current Calculation, with the
// per-copy section and the eight variant blocks. Computing is done here; drawing is left to the
// caller's screen steps.
#pragma once

#include <functional>
#include <string>

#include "calc/engine.h"
#include "report/report_lines.h"

namespace zelvora {

// The screen steps that accompany the report on the form.
struct ReportScreen {
  // After the first Compute: the result column.
  std::function<void()> showResults;
  // The per-copy view: Compute, the money results divided by Verkaufsauflage, the result column.
  // It must leave the per-copy results in the Calculation.
  std::function<void()> unitCalculation;
  // After a variant's Compute: the input column, then the result column.
  std::function<void()> showVariant;
};

// Builds the report lines. The Calculation holds the values it had before afterwards, apart
// from values that the value rules set to 0, and all results are those of Compute. timeOfDay is
// the eight-character time for the title line.
ReportLines BuildReport(Calculation& calc, Engine& engine, const std::string& timeOfDay,
                        const ReportScreen& screen);

}  // namespace zelvora
