// One keystroke on the main form of the real program, from the key written into its terminal to
// the screen presented, and the bytes the program sends for it. The program runs in a
// pseudo-terminal of 80 × 43; PtyScreen plays the terminal. A keystroke has ended when the
// cells and the cursor it must change show their new state and then nothing more has come for a
// short quiet window; the time is that of the last byte read, the quiet window is not counted.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>

#include "base/program_end.h"
#include "calc/engine.h"
#include "calc/pictures.h"
#include "files/calc_file_io.h"
#include "model/calculation.h"
#include "pty_expect.h"
#include "pty_session.h"
#include "shipped_calculation.h"

namespace zelvora::bench {
namespace {

using Seconds = std::chrono::duration<double>;

// The field of input 0 is empty at start. Odd keystrokes type a digit into its first place,
// even ones take it away again with Backspace, so that every key changes the field.
void BM_KeystrokeFieldEdit(benchmark::State& state) {
  TempFolder folder;
  PtySession session(ProgramPath(), folder.Path(), kScreenRows, kScreenCols);
  const ReadOutcome up = session.ReadUntil([](const PtyScreen& s) { return MainFormWaiting(s, 0); },
                                           kQuiet, kStartTimeout);
  if (!up.reached) {
    state.SkipWithError(("no main form: " + up.failure).c_str());
    return;
  }
  std::size_t bytes = 0;
  long count = 0;
  for (auto _ : state) {
    const bool typing = count % 2 == 0;
    const std::string cell =
        typing ? std::string(1, static_cast<char>('1' + (count / 2) % 9)) : " ";
    const std::string key = typing ? cell : std::string(kBackspaceKey);
    const int col = typing ? kValueCol + 1 : kValueCol;
    const Clock::time_point sent = Clock::now();
    session.Send(key);
    const ReadOutcome r = session.ReadUntil(
        [&](const PtyScreen& s) {
          return s.Text(kFirstItemRow, kValueCol, 1) == cell && CursorAt(s, kFirstItemRow, col);
        },
        kQuiet, kKeyTimeout);
    if (!r.reached) {
      state.SkipWithError(("keystroke " + std::to_string(count) + ": " + r.failure).c_str());
      break;
    }
    state.SetIterationTime(Seconds(r.lastByte - sent).count());
    bytes += r.bytes;
    ++count;
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeystrokeFieldEdit)->UseManualTime()->Iterations(400)->Unit(benchmark::kMicrosecond);

// The result column the program must show for the shipped title with the given retail price:
// the file admitted as on loading, the detail sums folded in, computed, each result in its
// picture.
bool ExpectedResults(double price, std::array<std::string, kResultCount>& texts, std::string& why) {
  Calculation calc;
  if (!LoadShippedCalculation(calc, why)) return false;
  calc.InputItems[0].value = price;
  Engine engine;
  Compute(calc, engine);
  for (int k = 0; k < kResultCount; ++k) {
    texts[static_cast<std::size_t>(k)] = ResultPicture(ClampResultValue(calc.ResultItems[k].value));
  }
  return true;
}

bool ResultColumnShows(const PtyScreen& s, const std::array<std::string, kResultCount>& texts) {
  for (int k = 0; k < kResultCount; ++k) {
    if (s.Text(kFirstItemRow + k, kResultValueCol, kResultValueWidth) !=
        texts[static_cast<std::size_t>(k)]) {
      return false;
    }
  }
  return true;
}

// Enter after a changed retail price: the value is stored and redrawn, everything is computed
// anew, the changed results are redrawn and the form moves to the next row. The shipped title is
// loaded first (F6, Enter); each round then, outside the timed part, overwrites the first digit
// of the price (24 and 34 in turn) and, after the timed Enter, goes back up to the price row.
void BM_KeystrokeRecompute(benchmark::State& state) {
  TempFolder folder;
  std::error_code error;
  std::filesystem::copy_file(DataDir() / "TOMPRENA.DAT", folder.Path() / "TOMPRENA.DAT", error);
  if (error) {
    state.SkipWithError(("copying TOMPRENA.DAT: " + error.message()).c_str());
    return;
  }
  std::array<std::string, kResultCount> at24, at34;
  std::string why;
  if (!ExpectedResults(24, at24, why) || !ExpectedResults(34, at34, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  if (at24 == at34) {
    state.SkipWithError("the retail price changes no result");
    return;
  }

  PtySession session(ProgramPath(), folder.Path(), kScreenRows, kScreenCols);
  auto step = [&](std::string_view key, auto&& done, const char* what) {
    if (!key.empty()) session.Send(key);
    const ReadOutcome r =
        session.ReadUntil(done, kQuiet, key.empty() ? kStartTimeout : kKeyTimeout);
    if (!r.reached) state.SkipWithError((std::string(what) + ": " + r.failure).c_str());
    return r.reached;
  };
  if (!step(
          "", [](const PtyScreen& s) { return MainFormWaiting(s, 0); }, "no main form") ||
      !step(
          kF6Key,
          [](const PtyScreen& s) {
            return RowContains(s, 32, "Titel mit Pfeil") && CursorAt(s, 29, 66);
          },
          "no title selection") ||
      !step(
          kEnterKey,
          [&](const PtyScreen& s) {
            return MainFormWaiting(s, 0) && s.Text(kFirstItemRow, kValueCol, 2) == "24" &&
                   ResultColumnShows(s, at24);
          },
          "the title was not loaded")) {
    return;
  }

  std::size_t bytes = 0;
  long count = 0;
  for (auto _ : state) {
    const bool to34 = count % 2 == 0;
    const std::string digit = to34 ? "3" : "2";
    const std::string shown = to34 ? "    34.00" : "    24.00";
    const auto& results = to34 ? at34 : at24;
    if (!step(
            digit,
            [&](const PtyScreen& s) {
              return s.Text(kFirstItemRow, kValueCol, 1) == digit &&
                     CursorAt(s, kFirstItemRow, kValueCol + 1);
            },
            "typing the digit")) {
      break;
    }

    const Clock::time_point sent = Clock::now();
    session.Send(kEnterKey);
    const ReadOutcome r = session.ReadUntil(
        [&](const PtyScreen& s) {
          return CursorAt(s, kFirstItemRow + 1, kValueCol) &&
                 s.Text(kFirstItemRow, kValueCol, kValueWidth) == shown &&
                 ResultColumnShows(s, results);
        },
        kQuiet, kKeyTimeout);
    if (!r.reached) {
      state.SkipWithError(("Enter " + std::to_string(count) + ": " + r.failure).c_str());
      break;
    }
    state.SetIterationTime(Seconds(r.lastByte - sent).count());
    bytes += r.bytes;

    const std::string field = to34 ? "34       " : "24       ";
    if (!step(
            kUpKey,
            [&](const PtyScreen& s) {
              return CursorAt(s, kFirstItemRow, kValueCol) &&
                     s.Text(kFirstItemRow, kValueCol, kValueWidth) == field;
            },
            "back to the price")) {
      break;
    }
    ++count;
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeystrokeRecompute)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zelvora::bench
