// Start-up of the real program to its first full screen: from the fork in a fresh working folder
// until the key bar has arrived and the form waits, with the cursor shown, in the first field
// (then a short quiet window, not counted). The program runs in a pseudo-terminal of 80 × 43
// whose PtyScreen answers the terminal probe at once, as a terminal without bitmaps would, or
// never answers, as a bare pty or a serial console.
#include <benchmark/benchmark.h>

#include <string>

#include "pty_expect.h"
#include "pty_session.h"

namespace zelvora::bench {
namespace {

using Seconds = std::chrono::duration<double>;

void StartupToMainScreen(benchmark::State& state, bool answering) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    TempFolder folder;
    PtySession session(ProgramPath(), folder.Path(), kScreenRows, kScreenCols);
    session.SetAnswering(answering);
    const ReadOutcome r = session.ReadUntil(
        [](const PtyScreen& s) { return MainFormWaiting(s, 0); }, kQuiet, kStartTimeout);
    if (!r.reached) {
      state.SkipWithError(("no main form: " + r.failure).c_str());
      break;
    }
    state.SetIterationTime(Seconds(r.lastByte - session.Started()).count());
    bytes += r.bytes;
    session.Stop();
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

void BM_StartupToMainScreen(benchmark::State& state) {
  StartupToMainScreen(state, true);
}
BENCHMARK(BM_StartupToMainScreen)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_StartupToMainScreenSilentTerminal(benchmark::State& state) {
  StartupToMainScreen(state, false);
}
BENCHMARK(BM_StartupToMainScreenSilentTerminal)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zelvora::bench
