// Every signal that ends the program and can be caught keeps the unsaved calculation in the
// emergency copy, then ends the program by that same signal (its usual exit status): the real
// program on pseudo-terminals of its own, the signals side by side.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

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

struct EndingSignal {
  std::string name;
  int number;
  bool crash = false;  // a crash signal, which a sanitizer build takes for its own report
};

// One run: start, type a price, send the signal; what went wrong, or "" when nothing.
std::string RunOnce(const EndingSignal& signal, const std::string& price) {
  const fs::path dir = MakeWorkingFolder("ending-signal");
  std::string wrong;
  {
    PtyProgram program(dir, false);
    if (!program.Started()) return "not started";
    if (!program.WroteAndSettled("F10 = Ende", 20s, 50ms)) return "no first screen";
    program.Type(price + "\r");
    if (!program.WroteAndSettled(price + ".00", 20s, 30ms)) return "entry not shown";
    ::kill(program.Pid(), signal.number);
    const int status = program.WaitForStatus(20s);
    if (status == -1) return "did not end";
    if (!WIFSIGNALED(status) || WTERMSIG(status) != signal.number) {
      wrong = "ended with status " + std::to_string(status);
    }
    const std::string copy = ReadAll(dir / "ZELVORA.SAV");
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = copy.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    if (lines != 67 || copy.substr(0, 65 + 2 + price.size() + 4) !=
                           std::string(65, ' ') + "\r\n " + price + " \r\n") {
      wrong += " copy \"" + copy.substr(0, 80) + "\"";
    }
  }
  if (wrong.empty()) fs::remove_all(dir);
  return wrong;
}

TEST(EndingSignalsE2e, EverySignalThatEndsTheProgramKeepsTheCopyFirst) {
  // The signals that end with a core dump must not fill the folders with cores.
  const rlimit noCore{0, 0};
  ASSERT_EQ(::setrlimit(RLIMIT_CORE, &noCore), 0);
  const std::vector<EndingSignal> signals = {
      {"SIGINT", SIGINT},         {"SIGQUIT", SIGQUIT},     {"SIGTERM", SIGTERM},
      {"SIGHUP", SIGHUP},         {"SIGUSR1", SIGUSR1},     {"SIGUSR2", SIGUSR2},
      {"SIGALRM", SIGALRM},       {"SIGVTALRM", SIGVTALRM}, {"SIGPROF", SIGPROF},
      {"SIGPIPE", SIGPIPE},       {"SIGXCPU", SIGXCPU},     {"SIGXFSZ", SIGXFSZ},
      {"SIGPWR", SIGPWR},         {"SIGIO", SIGIO},         {"SIGSYS", SIGSYS},
      {"SIGTRAP", SIGTRAP},       {"SIGSTKFLT", SIGSTKFLT}, {"SIGRTMIN", SIGRTMIN},
      {"SIGRTMAX", SIGRTMAX},     {"SIGABRT", SIGABRT},     {"SIGILL", SIGILL},
      {"SIGSEGV", SIGSEGV, true}, {"SIGBUS", SIGBUS, true}, {"SIGFPE", SIGFPE, true},
  };
  constexpr std::size_t kAtOnce = 8;
  std::atomic<std::size_t> next{0};
  std::mutex m;
  std::vector<std::string> failures;
  std::vector<std::thread> workers;
  for (std::size_t w = 0; w < kAtOnce; ++w) {
    workers.emplace_back([&] {
      for (std::size_t i; (i = next++) < signals.size();) {
#ifdef ZELVORA_SANITIZED_BUILD
        // AddressSanitizer handles these itself (its handle_segv, handle_sigbus, handle_sigfpe).
        if (signals[i].crash) continue;
#endif
        const std::string wrong = RunOnce(signals[i], std::to_string(11 + i));
        if (!wrong.empty()) {
          std::lock_guard<std::mutex> lock(m);
          failures.push_back(signals[i].name + ": " + wrong);
        }
      }
    });
  }
  for (std::thread& t : workers) t.join();
  for (const std::string& failure : failures) ADD_FAILURE() << failure;
}

}  // namespace
}  // namespace zelvora::testing
