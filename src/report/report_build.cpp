#include "report/report_build.h"

namespace zelvora {
namespace {

void Run(const std::function<void()>& step) {
  if (step) step();
}

}  // namespace

ReportLines BuildReport(Calculation& calc, Engine& engine, const std::string& timeOfDay,
                        const ReportScreen& screen) {
  ReportLines lines;
  lines.reserve(kReportLineCount);

  Compute(calc, engine);
  Run(screen.showResults);

  lines.push_back(ReportTitleLine(calc.TitleLine, timeOfDay));
  WriteValueBlock(calc, lines);

  // The detail amounts beside the results per sold copy.
  lines.push_back(PerCopyHeading());
  Run(screen.unitCalculation);
  WriteDetailBlock(calc, lines);
  Compute(calc, engine);

  // Each variant replaces one input by a threshold of the unchanged calculation and shows the
  // whole calculation for it; the input is put back exactly as it was.
  for (const ReportVariant& variant : ReportVariants()) {
    double& input = calc.InputItems[variant.input].value;
    const double saved = input;
    input = calc.ResultItems[variant.result].value;
    lines.push_back(VariantHeading(calc.ResultItems[variant.result].label));
    Compute(calc, engine);
    Run(screen.showVariant);
    WriteValueBlock(calc, lines);
    input = saved;
    Compute(calc, engine);
  }
  return lines;
}

}  // namespace zelvora
