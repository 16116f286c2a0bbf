/*
 * Builds the report lines by giving BuildReport three callbacks that limit values, or recompute
 * them per copy, at the steps where it calls them.
 */
#include "cli/internal/report_output.h"

#include "calc/engine.h"
#include "calc/pictures.h"
#include "report/report_build.h"

namespace zelvora {
namespace {

void ClampInputs(Calculation& calc) {
  for (InputItem& item : calc.InputItems) item.value = ClampEntryValue(item.value);
}

void ClampResults(Calculation& calc) {
  for (ResultItem& item : calc.ResultItems) item.value = ClampResultValue(item.value);
}

}  // namespace

// calc is taken by value, so the callbacks, which hold references to it and to engine, change a
// copy; they must not outlive this call.
ReportLines BuildReportAsF8(Calculation calc, const std::string& timeOfDay) {
  Engine engine;
  // What F8's screen steps do to the values: the columns' range rules.
  ReportScreen screen;
  screen.showResults = [&calc] { ClampResults(calc); };
  screen.unitCalculation = [&calc, &engine] {
    // The division needs fresh totals, and the limit comes last so that it applies to the per-copy
    // figures.
    Compute(calc, engine);
    DivideResultsPerCopy(calc);
    ClampResults(calc);
  };
  screen.showVariant = [&calc] {
    ClampInputs(calc);
    ClampResults(calc);
  };
  return BuildReport(calc, engine, timeOfDay, screen);
}

}  // namespace zelvora
