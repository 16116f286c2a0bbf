// `zelvora table` over a folder of 10 000 calculation files, files read included: in the process
// (RunTable into memory) and as the built command writing to /dev/null, beside a plain reader
// that lists the same folder and reads every file whole, in the same run. Counter: calculations
// (files) a second.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/table_command.h"
#include "files/calc_file_format.h"
#include "season_folder.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

void TableInProcess(benchmark::State& state, TableFormat format, bool german) {
  const std::string dir = SeasonFolder().string();
  for (auto _ : state) {
    std::ostringstream out, err;
    CommandStreams io{out, err, false};
    TableOptions options;
    options.format = format;
    options.german = german;
    const int status = RunTable({dir}, options, io);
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

// The floor for any table: the folder listed and each file opened, read whole and closed; the
// bytes read.
std::size_t ReadEveryFile(const fs::path& dir) {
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
  return bytes;
}

void BM_PlainReader(benchmark::State& state) {
  const fs::path dir = SeasonFolder();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadEveryFile(dir));
  }
  state.counters["calculations/s"] =
      benchmark::Counter(static_cast<double>(kFiles) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

// The plain reader and `table` in turns within each iteration, so that both see the same load of
// the machine; counters: each one's files a second and their ratio.
void BM_TableBesidePlainReader(benchmark::State& state, TableFormat format) {
  const fs::path dir = SeasonFolder();
  double plain = 0, table = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ReadEveryFile(dir));
    const auto middle = std::chrono::steady_clock::now();
    std::ostringstream out, err;
    CommandStreams io{out, err, false};
    if (RunTable({dir.string()}, {format, false}, io) != kExitDone) {
      state.SkipWithError(err.str().c_str());
    }
    const auto end = std::chrono::steady_clock::now();
    plain += std::chrono::duration<double>(middle - start).count();
    table += std::chrono::duration<double>(end - middle).count();
  }
  const double files = static_cast<double>(kFiles) * static_cast<double>(state.iterations());
  state.counters["plain/s"] = files / plain;
  state.counters["table/s"] = files / table;
  state.counters["table/plain"] = plain / table;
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

BENCHMARK_CAPTURE(BM_TableBesidePlainReader, csv, TableFormat::kCsv)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_TableBesidePlainReader, tsv, TableFormat::kTsv)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_TableBesidePlainReader, json, TableFormat::kJson)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_TableBesidePlainReader, text, TableFormat::kText)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PlainReader)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TableCsv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TableGerman)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TableJson)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TableText)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TableCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zelvora
