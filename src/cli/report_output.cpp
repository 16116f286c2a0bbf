/*
 * Builds the report by handing BuildReport three callbacks that work on one shared calculation and
 * engine.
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

}  // namespace

// calc is a copy, since the callbacks change it in place through references.
ReportLines BuildReportAsF8(Calculation calc, const std::string& timeOfDay) {
  Engine engine;
  // What F8's screen steps do to the values: the columns' range rules.
  ReportScreen screen;
  screen.showResults = [&calc] { ClampResultValues(calc); };
  screen.unitCalculation = [&calc, &engine] {
    Compute(calc, engine);
    DivideResultsPerCopy(calc);
    // Clamped last, so that the range rule applies to the per-copy values.
    ClampResultValues(calc);
  };
  screen.showVariant = [&calc] {
    ClampInputs(calc);
    ClampResultValues(calc);
  };
  return BuildReport(calc, engine, timeOfDay, screen);
}

}  // namespace zelvora
