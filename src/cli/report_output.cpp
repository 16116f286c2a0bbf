#include "cli/report_output.h"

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
  const std::filesystem::path drkTemporary = WriteTemporaryFile(drk, texts.drk);
  std::filesystem::path txtTemporary;
  try {
    txtTemporary = WriteTemporaryFile(txt, texts.txt);
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(drkTemporary, ignored);
    throw;
  }
  try {
    ReplaceWithTemporary(drkTemporary, drk);
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(txtTemporary, ignored);
    throw;
  }
  ReplaceWithTemporary(txtTemporary, txt);
}

}  // namespace zelvora
