// F8 on the shipped example title: the three report files (TOMPRENA.DRK, TOMPRENA.TXT and
// TOMPRENA.PDF with its graph page) and the form redrawn, on a virtual console in a fresh folder.
// The whole of it should stay within 50 ms. The PDF alone is measured beside it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "base/program_end.h"
#include "console/virtual_console.h"
#include "files/calc_file_io.h"
#include "pdf/report_pdf_file.h"
#include "pty_session.h"
#include "report/report_build.h"
#include "report/screens/print_report.h"

namespace zelvora {
namespace {

// The shipped example title as F6 loads it; false, with the benchmark skipped, when it cannot be.
bool LoadShipped(benchmark::State& state, Calculation& calc) {
  calc = NewCalculation();
  const auto file = bench::DataDir() / "TOMPRENA.DAT";
  try {
    if (ReadCalculationFile(file, calc) == FileCheck::kValid) {
      ClampLoadedValues(calc);
      SumDetailItems(calc);
      return true;
    }
  } catch (const PlatformFailure&) {
  }
  state.SkipWithError((file.string() + " cannot be loaded").c_str());
  return false;
}

void BM_F8ReportFiles(benchmark::State& state) {
  bench::TempFolder folder;
  VirtualConsole con;
  App app{con, folder.Path()};
  if (!LoadShipped(state, app.calc)) return;
  app.screen().SetMode(43);
  for (auto _ : state) {
    con.Keys({kEnter});
    PrintReport(app);
  }
  std::error_code error;
  state.counters["pdf_bytes"] =
      static_cast<double>(std::filesystem::file_size(folder.Path() / kReportPdfFileName, error));
  if (error) state.SkipWithError("F8 wrote no TOMPRENA.PDF");
}
BENCHMARK(BM_F8ReportFiles)->Unit(benchmark::kMillisecond);

void BM_RenderReportPdf(benchmark::State& state) {
  Calculation calc;
  if (!LoadShipped(state, calc)) return;
  Engine engine;
  const LocalTime now{2026, 12, 24, 10, 0, 0};
  const ReportLines lines = BuildReport(calc, engine, "10:00:00", {});
  std::size_t bytes = 0;
  for (auto _ : state) bytes = RenderReportPdf(ReportPdf(lines, calc, now, 1)).size();
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderReportPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvora
