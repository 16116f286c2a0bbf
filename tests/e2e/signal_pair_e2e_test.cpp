// Two ending signals close together, as a service manager or a closing ssh session sends them at
// logout: the real program, many runs at once, each on a pseudo-terminal of its own, with an
// unsaved entry; after the pair the emergency copy must be there, complete, every time.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "e2e/pty_program.h"
#include "e2e/tmux_session.h"

namespace zelvora::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct SignalPair {
  const char* name;
  int first;
  int second;
};

// One run: start, type a price, send the pair back to back; what was lost, or "" when nothing.
std::string RunOnce(const SignalPair& pair, int run) {
  const fs::path dir = MakeWorkingFolder("signal-pair");
  std::string lost;
  {
    PtyProgram program(dir, false);
    if (!program.Started()) return "not started";
    if (!program.WroteAndSettled("F10 = Ende", 10s, 50ms)) return "no first screen";
    const std::string price = std::to_string(10 + run % 80);
    program.Type(price + "\r");
    if (!program.WroteAndSettled(price + ".00", 10s, 30ms)) return "entry not shown";
    ::kill(program.Pid(), pair.first);
    // Back to back, or a moment later so that the second lands while the copy is written.
    const auto gap = std::chrono::microseconds(run / 4 % 4 * 40);
    for (const auto until = std::chrono::steady_clock::now() + gap;
         std::chrono::steady_clock::now() < until;) {
    }
    ::kill(program.Pid(), pair.second);
    const int status = program.WaitForStatus(10s);
    if (status == -1 || !WIFSIGNALED(status)) return "did not end by the signal";
    const std::string copy = ReadAll(dir / "ZELVORA.SAV");
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = copy.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    if (lines != 67 || copy.substr(0, 65 + 2 + price.size() + 4) !=
                           std::string(65, ' ') + "\r\n " + price + " \r\n") {
      lost = "copy \"" + copy.substr(0, 80) + "\"";
      for (const auto& entry : fs::directory_iterator(dir)) {
        lost += " " + entry.path().filename().string();
      }
    }
  }
  if (lost.empty()) fs::remove_all(dir);
  return lost;
}

TEST(SignalPairE2e, NoPairOfEndingSignalsLosesTheEmergencyCopy) {
  const SignalPair pairs[] = {
      {"TERM then HUP", SIGTERM, SIGHUP},
      {"HUP then TERM", SIGHUP, SIGTERM},
      {"HUP twice", SIGHUP, SIGHUP},
      {"TERM twice", SIGTERM, SIGTERM},
  };
  constexpr int kRunsEach = 100;
  constexpr int kAtOnce = 16;
  const int total = kRunsEach * static_cast<int>(std::size(pairs));
  std::atomic<int> next{0};
  std::mutex m;
  std::vector<std::string> failures;
  std::vector<std::thread> workers;
  for (int w = 0; w < kAtOnce; ++w) {
    workers.emplace_back([&] {
      for (int run; (run = next++) < total;) {
        const SignalPair& pair = pairs[run % std::size(pairs)];
        const std::string lost = RunOnce(pair, run);
        if (!lost.empty()) {
          std::lock_guard<std::mutex> lock(m);
          failures.push_back(std::string(pair.name) + ": " + lost);
        }
      }
    });
  }
  for (std::thread& t : workers) t.join();
  EXPECT_TRUE(failures.empty()) << failures.size() << " of " << total
                                << " runs lost the copy, first: " << failures.front();
}

}  // namespace
}  // namespace zelvora::testing
