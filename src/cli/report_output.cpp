#include "cli/report_output.h"

#include <vector>

#include "base/program_end.h"
#include "calc/engine.h"
#include "calc/pictures.h"
#include "files/calc_file_io.h"
#include "report/report_build.h"
#include "report/report_files.h"
#include "report/windows_text.h"

namespace zelvora {
namespace {

std::string CrLfText(const ReportLines& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

void ClampInputs(Calculation& calc) {
  for (InputItem& item : calc.InputItems) item.value = ClampEntryValue(item.value);
}

void ClampResults(Calculation& calc) {
  for (ResultItem& item : calc.ResultItems) item.value = ClampResultValue(item.value);
}

}  // namespace

ReportFileTexts BuildReportFileTexts(Calculation calc, const std::string& timeOfDay) {
  Engine engine;
  // What F8's screen steps do to the values: the columns' range rules.
  ReportScreen screen;
  screen.showResults = [&calc] { ClampResults(calc); };
  screen.unitCalculation = [&calc, &engine] {
    Compute(calc, engine);
    DivideResultsPerCopy(calc);
    ClampResults(calc);
  };
  screen.showVariant = [&calc] {
    ClampInputs(calc);
    ClampResults(calc);
  };
  const ReportLines report = BuildReport(calc, engine, timeOfDay, screen);
  return {CrLfText(report), CrLfText(WindowsTextLines(report))};
}

void WriteReportFileTexts(const std::filesystem::path& dir, const ReportFileTexts& texts) {
  const std::filesystem::path drk = dir / kReportFileName;
  const std::filesystem::path txt = dir / kWindowsTextFileName;
  std::vector<std::filesystem::path> temporaries;
  // A failure names the file it happened to; the temporary files made so far go again.
  const auto step = [&](const std::filesystem::path& file, const auto& action) {
    try {
      action();
    } catch (PlatformFailure& failure) {
      for (const auto& temporary : temporaries) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
      }
      failure.where = file.string();
      throw;
    }
  };
  step(drk, [&] { temporaries.push_back(WriteTemporaryFile(drk, texts.drk)); });
  step(txt, [&] { temporaries.push_back(WriteTemporaryFile(txt, texts.txt)); });
  step(drk, [&] { ReplaceWithTemporary(temporaries[0], drk); });
  temporaries.erase(temporaries.begin());
  step(txt, [&] { ReplaceWithTemporary(temporaries[0], txt); });
}

}  // namespace zelvora
