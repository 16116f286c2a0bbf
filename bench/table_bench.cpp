// `zelvora table` over a folder of 10 000 calculation files, files read included: in the process
// (RunTable into memory) and as the built command writing to /dev/null, beside a plain reader
// that lists the same folder and reads every file whole, in the same run. Counter: calculations
// (files) a second.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/commands.h"
#include "files/calc_file_format.h"
#include "support/worked_examples.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 10000;

// A season of 10 000 titles: worked example A with price, print run and costs varied, some with
// detail items; made once per run in a temporary folder and removed at exit.
const fs::path& SeasonFolder() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "zelvora-season-XXXXXX").string();
    const fs::path made = ::mkdtemp(pattern.data());
    for (int i = 0; i < kFiles; ++i) {
      Calculation calc = testing::WorkedExampleA();
      calc.TitleLine = "Titel " + std::to_string(i);
      calc.TitleLine.resize(kTitleWidth, ' ');
      calc.InputItems[0].value = 9.9 + (i % 300) * 0.1;
      calc.InputItems[1].value = 500 + (i % 97) * 50;
      calc.InputItems[13].value = i % 3 == 0 ? 10 : 0;
      calc.InputItems[17].value = i % 5 == 0 ? 3000 : 0;
      calc.InputItems[23].value = 12;
      calc.InputItems[24].value = 5;
      if (i % 4 == 0) calc.DetailItems[1].value = 1234.5 + i;
      char name[16];
      std::snprintf(name, sizeof name, "T%07d.DAT", i);
      std::ofstream(made / name, std::ios::binary) << CalculationFileText(calc);
    }
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(dir, ignored);
    });
    return made;
  }();
  return dir;
}

void TableInProcess(benchmark::State& state, TableFormat format, bool german) {
  const std::string dir = SeasonFolder().string();
  for (auto _ : state) {
    std::ostringstream out, err;
    CommandStreams io{out, err, false};
    const int status = RunTable({dir}, {format, german}, io);
    if (status != kExitDone) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str().size());
  }
  state.counters["calculations/s"] =
      benchmark::Counter(static_cast<double>(kFiles) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void BM_TableCsv(benchmark::State& state) {
  TableInProcess(state, TableFormat::kCsv, false);
}
void BM_TableGerman(benchmark::State& state) {
  TableInProcess(state, TableFormat::kCsv, true);
}
void BM_TableJson(benchmark::State& state) {
  TableInProcess(state, TableFormat::kJson, false);
}
void BM_TableText(benchmark::State& state) {
  TableInProcess(state, TableFormat::kText, false);
}

// The floor for any table: the folder listed and each file opened, read whole and closed.
void BM_PlainReader(benchmark::State& state) {
  const fs::path dir = SeasonFolder();
  for (auto _ : state) {
    std::size_t bytes = 0;
    char buffer[8192];
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        bytes += static_cast<std::size_t>(n);
      }
      ::close(fd);
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["calculations/s"] =
      benchmark::Counter(static_cast<double>(kFiles) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

// The built program in a shell, as a publisher runs it.
void BM_TableCommand(benchmark::State& state) {
  const std::string command = std::string("'") + ZELVORA_PROGRAM + "' table --german '" +
                              SeasonFolder().string() + "' > /dev/null";
  for (auto _ : state) {
    const int raw = std::system(command.c_str());
    if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) state.SkipWithError("table failed");
  }
  state.counters["calculations/s"] =
      benchmark::Counter(static_cast<double>(kFiles) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

BENCHMARK(BM_PlainReader)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TableCsv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TableGerman)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TableJson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TableText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TableCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zelvora
