// The planning commands against their budgets: a 200 × 200 grid as CSV and its heat map as PDF
// (in the process and as the built command), sensitivity and solve on the shipped example (the
// same two ways), table with --set and --sum beside table alone over the same 10 000 files in
// the same run, and import of 10 000 rows with the files written (and synced, as F5 does).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "cli/grid_command.h"
#include "cli/import_command.h"
#include "cli/sensitivity_command.h"
#include "cli/solve_command.h"
#include "cli/table_changes.h"
#include "cli/table_command.h"
#include "season_folder.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

GridArguments Grid200() {
  GridArguments a;
  a.file = (fs::path(ZELVORA_DATA_DIR) / "TOMPRENA.DAT").string();
  a.rows = "Verkaufsauflage=100..20000/100";
  a.cols = "Ladenpreis=5..44.8/0.2";
  a.table.format = TableFormat::kCsv;
  return a;
}

void BM_Grid200x200Csv(benchmark::State& state) {
  const GridArguments a = Grid200();
  for (auto _ : state) {
    std::ostringstream out, err;
    CommandStreams io{out, err, false};
    if (RunGrid(a, io) != kExitDone) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str().size());
  }
  state.counters["cells/s"] = benchmark::Counter(40000.0 * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}

void BM_Grid200x200Command(benchmark::State& state) {
  const GridArguments a = Grid200();
  const std::string command = std::string("'") + ZELVORA_PROGRAM + "' grid '" + a.file +
                              "' --rows " + a.rows + " --cols " + a.cols + " --csv > /dev/null";
  for (auto _ : state) {
    const int raw = std::system(command.c_str());
    if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) state.SkipWithError("grid failed");
  }
}

// The shell command's time, from its start to its end.
void RunShellCommand(benchmark::State& state, const std::string& command) {
  for (auto _ : state) {
    const int raw = std::system(command.c_str());
    if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) state.SkipWithError(command.c_str());
  }
}

std::string Shipped() {
  return (fs::path(ZELVORA_DATA_DIR) / "TOMPRENA.DAT").string();
}

std::string Program() {
  return std::string("'") + ZELVORA_PROGRAM + "'";
}

// The heat map of the 200 × 200 grid as a PDF file: the grid computed, drawn and written.
void BM_Grid200x200Pdf(benchmark::State& state) {
  GridArguments a = Grid200();
  a.pdf = (fs::temp_directory_path() / "zelvora-bench-karte.pdf").string();
  for (auto _ : state) {
    std::ostringstream out, err;
    CommandStreams io{out, err, false};
    if (RunGrid(a, io) != kExitDone) state.SkipWithError(err.str().c_str());
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(a.pdf));
  fs::remove(a.pdf);
}

void BM_Grid200x200PdfCommand(benchmark::State& state) {
  const GridArguments a = Grid200();
  const std::string pdf = (fs::temp_directory_path() / "zelvora-bench-karte2.pdf").string();
  RunShellCommand(state, Program() + " grid '" + a.file + "' --rows " + a.rows + " --cols " +
                             a.cols + " --pdf '" + pdf + "'");
  fs::remove(pdf);
}

// Which input of the shipped example moves Gewinn most: 17 inputs, 34 calculations.
void BM_Sensitivity(benchmark::State& state) {
  SensitivityArguments a;
  a.file = Shipped();
  for (auto _ : state) {
    std::ostringstream out, err;
    CommandStreams io{out, err, false};
    if (RunSensitivity(a, io) != kExitDone) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str().size());
  }
}

void BM_SensitivityCommand(benchmark::State& state) {
  RunShellCommand(state, Program() + " sensitivity '" + Shipped() + "' > /dev/null");
}

void BM_SensitivityTornadoPdf(benchmark::State& state) {
  SensitivityArguments a;
  a.file = Shipped();
  a.pdf = (fs::temp_directory_path() / "zelvora-bench-tornado.pdf").string();
  for (auto _ : state) {
    std::ostringstream out, err;
    CommandStreams io{out, err, false};
    if (RunSensitivity(a, io) != kExitDone) state.SkipWithError(err.str().c_str());
  }
  fs::remove(a.pdf);
}

// The print run at which the shipped example's Gewinn reaches 5000 (3558.22).
void BM_Solve(benchmark::State& state) {
  for (auto _ : state) {
    std::ostringstream out, err;
    CommandStreams io{out, err, false};
    if (RunSolve({Shipped(), "Verkaufsauflage", "Gewinn=5000", false}, io) != kExitDone) {
      state.SkipWithError(err.str().c_str());
    }
    benchmark::DoNotOptimize(out.str().size());
  }
}

void BM_SolveCommand(benchmark::State& state) {
  RunShellCommand(state, Program() + " solve '" + Shipped() +
                             "' --for Verkaufsauflage --target Gewinn=5000 > /dev/null");
}

void TableOfSeason(benchmark::State& state, const std::vector<InputChange>& changes, bool sum) {
  const std::string dir = SeasonFolder().string();
  TableOptions options;
  options.format = TableFormat::kCsv;
  options.sum = sum;
  for (auto _ : state) {
    std::ostringstream out, err;
    CommandStreams io{out, err, false};
    if (RunTable({dir}, options, io, changes) != kExitDone) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str().size());
  }
  state.counters["calculations/s"] =
      benchmark::Counter(static_cast<double>(kFiles) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void BM_SeasonTable(benchmark::State& state) {
  TableOfSeason(state, {}, false);
}

// What happens to the season if print costs rise by 8 % and the price by 1.
void BM_SeasonTableSetSum(benchmark::State& state) {
  const std::vector<InputChange> changes = {
      ParseInputChange("Var.Herstellstückkosten*=1.08").change,
      ParseInputChange("Ladenpreis+=1").change};
  TableOfSeason(state, changes, true);
}

// The table of the season with its detail columns, as "table --csv --details" writes it.
const std::string& SeasonCsv() {
  static const std::string text = [] {
    std::ostringstream table, ignored;
    CommandStreams tableIo{table, ignored, false};
    TableOptions options;
    options.format = TableFormat::kCsv;
    options.details = true;
    RunTable({SeasonFolder().string()}, options, tableIo);
    return table.str();
  }();
  return text;
}

// Import of 10 000 rows into a new folder, as a user imports a season; the folder made and
// removed outside the timed part. With force, over the files of the run before instead.
void ImportSeason(benchmark::State& state, bool overExisting) {
  const std::string& text = SeasonCsv();
  std::string pattern = (fs::temp_directory_path() / "zelvora-import-XXXXXX").string();
  const fs::path parent = ::mkdtemp(pattern.data());
  const fs::path out = parent / "neu";
  std::error_code ec;
  for (auto _ : state) {
    if (!overExisting) {
      state.PauseTiming();
      fs::remove_all(out, ec);
      ::sync();  // the removal of the last run's files is not the import's to write
      state.ResumeTiming();
    }
    std::istringstream in(text);
    std::ostringstream sink, err;
    CommandStreams io{sink, err, false, &in};
    if (RunImport("-", out, overExisting, in, io) != kExitDone)
      state.SkipWithError(err.str().c_str());
  }
  fs::remove_all(parent, ec);
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(kFiles) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void BM_Import10000Rows(benchmark::State& state) {
  ImportSeason(state, false);
}

void BM_Import10000RowsForceOverExisting(benchmark::State& state) {
  ImportSeason(state, true);
}

// The plain way to write import's files on this file system, as a measure beside it: 10 000
// files of a calculation's size each created under a hidden name, written, closed and renamed
// into place one after another, without any sync.
void BM_CreateAndRename10000(benchmark::State& state) {
  const std::string bytes(1400, 'x');
  std::string pattern = (fs::temp_directory_path() / "zelvora-rename-XXXXXX").string();
  const fs::path out = ::mkdtemp(pattern.data());
  for (auto _ : state) {
    for (int i = 0; i < kFiles; ++i) {
      const std::string name = "T" + std::to_string(i) + ".DAT";
      const std::string temporary = (out / ("." + name + ".abcdef")).string();
      const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) < 0) state.SkipWithError("write");
      ::close(fd);
      ::rename(temporary.c_str(), (out / name).c_str());
    }
  }
  std::error_code ec;
  fs::remove_all(out, ec);
  state.counters["rows/s"] =
      benchmark::Counter(static_cast<double>(kFiles) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Grid200x200Csv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Grid200x200Command)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Grid200x200Pdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Grid200x200PdfCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sensitivity)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SensitivityCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SensitivityTornadoPdf)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Solve)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SolveCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SeasonTable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SeasonTableSetSum)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Import10000Rows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Import10000RowsForceOverExisting)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CreateAndRename10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zelvora
