// ZELVORA beside two other programs doing the same work, in the same run:
//   - Enter after a changed value: the CPU time the process spends until the new results are on
//     the screen, for ZELVORA on the shipped title and for sc with a sheet of 26 formulas that
//     depend on one cell; both in the same pseudo-terminal harness of 80 × 43.
//   - A graph: from F10 in the graph dialog to the graph on the screen, and the drawing with the
//     PNG encoding alone, beside gnuplot's png terminal drawing the same chart (graph_chart.gp).
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "pty_expect.h"
#include "pty_session.h"

namespace zelvora::bench {
namespace {

using Seconds = std::chrono::duration<double>;

constexpr std::string_view kF7Key = "\x1b[18~";
constexpr std::string_view kF10Key = "\x1b[21~";
constexpr std::string_view kEscKey = "\x1b";

// The CPU time the process has used so far, user and system; negative when it cannot be read.
double ProcessCpuSeconds(pid_t pid) {
  clockid_t clock;
  timespec t{};
  if (::clock_getcpuclockid(pid, &clock) != 0 || ::clock_gettime(clock, &t) != 0) return -1;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The full path of a program on PATH, or empty.
std::filesystem::path FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::filesystem::path candidate =
        std::filesystem::path(dirs.substr(start, end - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// One step of a session: the key sent, then the expected screen awaited.
struct Stepper {
  benchmark::State& state;
  PtySession& session;
  ReadOutcome last{};
  bool operator()(std::string_view key, const std::function<bool(const PtyScreen&)>& done,
                  const std::string& what) {
    if (!key.empty()) session.Send(key);
    last = session.ReadUntil(done, kQuiet, key.empty() ? kStartTimeout : kKeyTimeout);
    if (!last.reached) state.SkipWithError((what + ": " + last.failure).c_str());
    return last.reached;
  }
};

// Times one key: CPU of the process and wall-clock time to the last byte; the CPU time is the
// benchmark's time.
struct KeyCost {
  double cpu = 0;
  double wall = 0;
  std::size_t bytes = 0;  // written to the terminal for the key
};
bool TimedKey(Stepper& step, std::string_view key,
              const std::function<bool(const PtyScreen&)>& done, const std::string& what,
              KeyCost& cost) {
  const double cpuBefore = ProcessCpuSeconds(step.session.Pid());
  const Clock::time_point sent = Clock::now();
  if (!step(key, done, what)) return false;
  const double cpuAfter = ProcessCpuSeconds(step.session.Pid());
  if (cpuBefore < 0 || cpuAfter < 0) {
    step.state.SkipWithError("the CPU time of the process cannot be read");
    return false;
  }
  cost.cpu = cpuAfter - cpuBefore;
  cost.wall = Seconds(step.last.lastByte - sent).count();
  cost.bytes = step.last.bytes;
  return true;
}

void Report(benchmark::State& state, double wall, long count, std::size_t bytes = 0) {
  if (count == 0) return;
  state.counters["wall_us"] = wall * 1e6 / static_cast<double>(count);
  if (bytes > 0) state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(count);
}

// The shipped title loaded into a running ZELVORA (F6, Enter); the form waits in the retail
// price, which is 24.
bool StartWithShippedTitle(Stepper& step, const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::copy_file(DataDir() / "TOMPRENA.DAT", folder / "TOMPRENA.DAT", error);
  if (error) {
    step.state.SkipWithError(("copying TOMPRENA.DAT: " + error.message()).c_str());
    return false;
  }
  return step(
             "", [](const PtyScreen& s) { return MainFormWaiting(s, 0); }, "no main form") &&
         step(
             kF6Key,
             [](const PtyScreen& s) {
               return RowContains(s, 32, "Titel mit Pfeil") && CursorAt(s, 29, 66);
             },
             "no title selection") &&
         step(
             kEnterKey,
             [](const PtyScreen& s) {
               return MainFormWaiting(s, 0) && s.Text(kFirstItemRow, kValueCol, 2) == "24";
             },
             "the title was not loaded");
}

// ZELVORA: the first digit of the retail price overwritten (24 and 34 in turn, not timed), then
// Enter timed until the value is redrawn and the form waits in the next row; then back up.
void BM_EnterCpuZelvora(benchmark::State& state) {
  TempFolder folder;
  PtySession session(ProgramPath(), folder.Path(), kScreenRows, kScreenCols);
  Stepper step{state, session};
  if (!StartWithShippedTitle(step, folder.Path())) return;
  double wall = 0;
  long count = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const bool to34 = count % 2 == 0;
    const std::string digit = to34 ? "3" : "2";
    const std::string shown = to34 ? "    34.00" : "    24.00";
    if (!step(
            digit,
            [&](const PtyScreen& s) {
              return s.Text(kFirstItemRow, kValueCol, 1) == digit &&
                     CursorAt(s, kFirstItemRow, kValueCol + 1);
            },
            "typing the digit")) {
      break;
    }
    KeyCost cost;
    if (!TimedKey(
            step, kEnterKey,
            [&](const PtyScreen& s) {
              return CursorAt(s, kFirstItemRow + 1, kValueCol) &&
                     s.Text(kFirstItemRow, kValueCol, kValueWidth) == shown;
            },
            "Enter", cost)) {
      break;
    }
    state.SetIterationTime(cost.cpu);
    wall += cost.wall;
    bytes += cost.bytes;
    if (!step(
            kUpKey, [&](const PtyScreen& s) { return CursorAt(s, kFirstItemRow, kValueCol); },
            "back to the price")) {
      break;
    }
    ++count;
  }
  Report(state, wall, count, bytes);
}
BENCHMARK(BM_EnterCpuZelvora)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);

// sc: cell A0 holds the value, B0 … B25 are A0 × (k + 1) + k. "=" opens the value prompt and the
// new value is typed (not timed); Enter is timed until A0 and B25 show their new values.
void BM_EnterCpuSc(benchmark::State& state) {
  const std::filesystem::path sc = FindOnPath("sc");
  if (sc.empty()) {
    state.SkipWithError("sc is not installed");
    return;
  }
  TempFolder folder;
  {
    std::ofstream sheet(folder.Path() / "sheet.sc");
    sheet << "let A0 = 24\n";
    for (int k = 0; k < 26; ++k) {
      sheet << "let B" << k << " = A0*" << k + 1 << "+" << k << "\n";
    }
    std::ofstream start(folder.Path() / "start-sc");
    start << "#!/bin/sh\nexec " << sc.string() << " sheet.sc\n";
  }
  std::filesystem::permissions(folder.Path() / "start-sc", std::filesystem::perms::owner_all);
  PtySession session(folder.Path() / "start-sc", folder.Path(), kScreenRows, kScreenCols);
  Stepper step{state, session};
  // Sheet row r is on screen row 4 + r.
  const auto shows = [](double a0) {
    char first[32], last[32];
    std::snprintf(first, sizeof first, "%.2f", a0);
    std::snprintf(last, sizeof last, "%.2f", a0 * 26 + 25);
    return [a = std::string(first), b = std::string(last)](const PtyScreen& s) {
      return RowContains(s, 4, a) && RowContains(s, 29, b);
    };
  };
  if (!step("", shows(24), "sc did not show the sheet")) return;
  double wall = 0;
  long count = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const double value = count % 2 == 0 ? 34 : 24;
    const std::string typed = value == 34 ? "34" : "24";
    if (!step(
            "=", [](const PtyScreen& s) { return RowContains(s, 1, "let A0 ="); },
            "no value prompt") ||
        !step(
            typed, [&](const PtyScreen& s) { return RowContains(s, 1, "let A0 = " + typed); },
            "typing the value")) {
      break;
    }
    KeyCost cost;
    if (!TimedKey(step, kEnterKey, shows(value), "Enter", cost)) break;
    state.SetIterationTime(cost.cpu);
    wall += cost.wall;
    bytes += cost.bytes;
    ++count;
  }
  Report(state, wall, count, bytes);
}
BENCHMARK(BM_EnterCpuSc)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);

// Whether a cell shows a block character (U+2580 … U+259F).
bool BlockAt(const PtyScreen& s, int row, int col) {
  const std::string cell = s.Text(row, col, 1);
  return cell.size() == 3 && cell[0] == '\xe2' && cell[1] == '\x96' &&
         static_cast<unsigned char>(cell[2]) <= 0x9f;
}

// The graph is shown: its frame stands at the left end of the row below the title and at both
// ends of the row above the caption, and the caption, written as text on the last row (the last
// one written), is there.
// (Cheap to check after every read, so that the check does not delay the reading.)
bool GraphShown(const PtyScreen& s) {
  return BlockAt(s, 2, 1) && BlockAt(s, s.Rows() - 1, 1) && BlockAt(s, s.Rows() - 1, s.Cols()) &&
         RowContains(s, s.Rows(), "Ladenpreis-Grafik") && !RowContains(s, 33, "F10 = Ende");
}

// ZELVORA: F7 on the shipped title, L(adenpreis) and G(esamtkosten) chosen; F10 timed until the
// graph stands on the screen (block characters, as in a terminal without bitmaps); Esc back.
void BM_GraphKeyToVisible(benchmark::State& state) {
  TempFolder folder;
  PtySession session(ProgramPath(), folder.Path(), kScreenRows, kScreenCols);
  Stepper step{state, session};
  if (!StartWithShippedTitle(step, folder.Path())) return;
  std::size_t bytes = 0;
  long count = 0;
  for (auto _ : state) {
    const bool ready =
        step(
            kF7Key, [](const PtyScreen& s) { return RowContains(s, 32, "L(adenpreis)"); },
            "no graph dialog") &&
        step(
            "L", [](const PtyScreen& s) { return s.Text(32, 43, 1) == "L"; }, "typing L") &&
        step(
            kEnterKey, [](const PtyScreen& s) { return CursorAt(s, 33, 43); }, "to the scale") &&
        step(
            "G", [](const PtyScreen& s) { return s.Text(33, 43, 1) == "G"; }, "typing G");
    if (!ready) break;
    const Clock::time_point sent = Clock::now();
    if (!step(kF10Key, GraphShown, "the graph was not shown")) break;
    state.SetIterationTime(Seconds(step.last.lastByte - sent).count());
    bytes += step.last.bytes;
    if (!step(
            kEscKey, [](const PtyScreen& s) { return MainFormWaiting(s, 0); },
            "the form did not come back")) {
      break;
    }
    ++count;
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GraphKeyToVisible)->UseManualTime()->Iterations(50)->Unit(benchmark::kMicrosecond);

// gnuplot's png terminal drawing the chart of graph_chart.gp 40 times in one process; the time
// is gnuplot's own figure per plot, without its start.
void BM_GnuplotPngPerPlot(benchmark::State& state) {
  if (FindOnPath("gnuplot").empty()) {
    state.SkipWithError("gnuplot is not installed");
    return;
  }
  const std::string command =
      "gnuplot -e 'n=40' '" + (BenchSourceDir() / "graph_chart.gp").string() + "' 2>&1";
  for (auto _ : state) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    char line[256] = {};
    double ms = -1;
    if (pipe && std::fgets(line, sizeof line, pipe.get()) != nullptr) {
      char* end = nullptr;
      ms = std::strtod(line, &end);
      if (end == line) ms = -1;
    }
    if (ms <= 0) {
      state.SkipWithError(("gnuplot gave no time: " + std::string(line)).c_str());
      break;
    }
    state.SetIterationTime(ms / 1000);
  }
}
BENCHMARK(BM_GnuplotPngPerPlot)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zelvora::bench
