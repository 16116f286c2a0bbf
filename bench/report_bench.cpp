// F8 on the shipped example title: the three report files (TOMPRENA.DRK, TOMPRENA.TXT and
// TOMPRENA.PDF with its graph page) and the form redrawn, on a virtual console in a fresh folder
// and in the real program from the key to the message. The whole of it should stay within 50 ms.
// The PDF alone is measured beside it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "base/program_end.h"
#include "console/virtual_console.h"
#include "files/calc_file_io.h"
#include "pdf/report_pdf_file.h"
#include "pty_expect.h"
#include "pty_session.h"
#include "report/report_build.h"
#include "report/screens/print_report.h"
#include "shipped_calculation.h"

namespace zelvora {
namespace {

void BM_F8ReportFiles(benchmark::State& state) {
  bench::TempFolder folder;
  VirtualConsole con;
  App app{con, folder.Path()};
  if (!bench::LoadShippedCalculation(state, app.calc)) return;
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
  if (!bench::LoadShippedCalculation(state, calc)) return;
  Engine engine;
  const LocalTime now{2026, 12, 24, 10, 0, 0};
  const ReportLines lines = BuildReport(calc, engine, "10:00:00", {});
  std::size_t bytes = 0;
  for (auto _ : state) bytes = RenderReportPdf(ReportPdf(lines, calc, now, 1)).size();
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderReportPdf)->Unit(benchmark::kMillisecond);

using Seconds = std::chrono::duration<double>;

constexpr std::string_view kF8Key = "\x1b[19~";

// The real program in a pseudo-terminal with the shipped title loaded (F6, Enter); each round
// times F8 from the key to its message "Windows-Drucktextdatei TOMPRENA.TXT wurde angelegt!",
// then, untimed, a key takes the message away. The first round also looks up the font.
void BM_F8InTheProgram(benchmark::State& state) {
  bench::TempFolder folder;
  std::error_code error;
  std::filesystem::copy_file(bench::DataDir() / "TOMPRENA.DAT", folder.Path() / "TOMPRENA.DAT",
                             error);
  if (error) {
    state.SkipWithError(("copying TOMPRENA.DAT: " + error.message()).c_str());
    return;
  }
  bench::PtySession session(bench::ProgramPath(), folder.Path(), bench::kScreenRows,
                            bench::kScreenCols);
  auto step = [&](std::string_view key, auto&& done, const char* what) {
    if (!key.empty()) session.Send(key);
    const bench::ReadOutcome r = session.ReadUntil(
        done, bench::kQuiet, key.empty() ? bench::kStartTimeout : bench::kKeyTimeout);
    if (!r.reached) state.SkipWithError((std::string(what) + ": " + r.failure).c_str());
    return r.reached;
  };
  const auto formWaiting = [](const bench::PtyScreen& s) { return bench::MainFormWaiting(s, 0); };
  if (!step("", formWaiting, "no main form") ||
      !step(
          bench::kF6Key,
          [](const bench::PtyScreen& s) { return bench::RowContains(s, 32, "Titel mit Pfeil"); },
          "no title selection") ||
      !step(
          bench::kEnterKey,
          [](const bench::PtyScreen& s) {
            return bench::MainFormWaiting(s, 0) && s.Text(bench::kFirstItemRow, 28, 2) == "24";
          },
          "the title was not loaded")) {
    return;
  }
  const std::filesystem::path pdf = folder.Path() / kReportPdfFileName;
  double first = 0;
  for (auto _ : state) {
    std::filesystem::remove(pdf, error);
    const bench::Clock::time_point sent = bench::Clock::now();
    session.Send(kF8Key);
    const bench::ReadOutcome r = session.ReadUntil(
        [](const bench::PtyScreen& s) {
          return bench::RowContains(s, 32, "Windows-Drucktextdatei TOMPRENA.TXT wurde angelegt!");
        },
        bench::kQuiet, bench::kKeyTimeout);
    if (!r.reached || !std::filesystem::exists(pdf)) {
      state.SkipWithError(("F8: " + (r.reached ? "no TOMPRENA.PDF" : r.failure)).c_str());
      break;
    }
    const double seconds = Seconds(r.lastByte - sent).count();
    if (first == 0) first = seconds;
    state.SetIterationTime(seconds);
    if (!step("x", formWaiting, "the form after F8")) break;
  }
  state.counters["first_ms"] = first * 1000;
}
BENCHMARK(BM_F8InTheProgram)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvora
