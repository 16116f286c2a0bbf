#include "terminal/terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <string_view>

#include "base/fd_write.h"

namespace zelvora {
namespace {

// The state a signal handler may read: fixed buffers and flags, set before the handlers can run.
struct RestoreState {
  volatile sig_atomic_t modeSaved = 0;
  volatile sig_atomic_t armed = 0;
  volatile sig_atomic_t done = 0;
  int modeFd = -1;
  termios mode{};
  int bytesFd = -1;
  char bytes[512] = {};
  std::size_t length = 0;
};

RestoreState state;
std::terminate_handler previousTerminate = nullptr;
volatile SignalHook signalHook = nullptr;
volatile sig_atomic_t ending = 0;  // a handler has run the hook: the process is on its way out

// Every signal whose default action ends the process and that can be caught: from the keyboard,
// other processes, timers, a pipe without reader, limits of the system (CPU time, file size) and
// crashes; the real-time signals (SIGRTMIN to SIGRTMAX) as well.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1,   SIGUSR2,
                                  SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,   SIGPIPE,
                                  SIGTRAP, SIGSYS,    SIGPWR,  SIGIO,   SIGSTKFLT, SIGABRT,
                                  SIGSEGV, SIGBUS,    SIGFPE,  SIGILL};

template <typename Action>
void ForEachEndingSignal(Action action) {
  for (int sig : kEndingSignals) action(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) action(sig);
}

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  ForEachEndingSignal([&](int sig) { sigaddset(&set, sig); });
  return set;
}

// Writes the kept bytes and sets the kept mode; async-signal-safe.
void PutTerminalBack() {
  if (state.bytesFd >= 0 && state.length > 0) {
    WriteAllBytes(state.bytesFd, std::string_view(state.bytes, state.length));
  }
  if (state.modeSaved) ::tcsetattr(state.modeFd, TCSANOW, &state.mode);
}

// Every ending signal is held back while this runs (the handler's mask), so a second one waits
// until the hook has finished; it is then delivered with nothing left to do. The handler stays
// installed throughout: a handler reset on entry would let a second signal end the process at
// once, before the first has blocked anything.
void OnSignal(int sig) {
  if (!ending) {
    ending = 1;
    if (const SignalHook hook = signalHook) hook(sig);
    EmergencyRestoreTerminal();
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);  // held back until the handler returns, then it ends the process
}

void OnTerminate() {
  EmergencyRestoreTerminal();
  if (previousTerminate) previousTerminate();
  std::abort();
}

}  // namespace

void InstallTerminalRestore() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  const sigset_t ending = EndingSignals();
  ForEachEndingSignal([&](int sig) {
    struct sigaction current {};
    if (::sigaction(sig, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_mask = ending;
    action.sa_flags = 0;
    ::sigaction(sig, &action, nullptr);
  });
  previousTerminate = std::set_terminate(OnTerminate);
}

void SetSignalHook(SignalHook hook) {
  signalHook = hook;
}

bool RunSignalHookForHangUp() {
  const SignalHook hook = signalHook;
  if (hook == nullptr) return false;
  const sigset_t held = EndingSignals();
  sigset_t previous;
  ::pthread_sigmask(SIG_BLOCK, &held, &previous);
  const bool kept = hook(SIGHUP);
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return kept;
}

void SetRestoreMode(int fd, const termios& mode) {
  state.modeFd = fd;
  state.mode = mode;
  state.modeSaved = 1;
  state.done = 0;
  state.armed = 1;
}

void SetRestoreBytes(int fd, const std::string& bytes) {
  state.length = 0;
  const std::size_t n = bytes.size() < sizeof state.bytes ? bytes.size() : sizeof state.bytes - 1;
  std::memcpy(state.bytes, bytes.data(), n);
  state.bytesFd = fd;
  state.length = n;
  state.done = 0;
  state.armed = 1;
}

void DisarmTerminalRestore() {
  state.armed = 0;
}

void EmergencyRestoreTerminal() {
  if (!state.armed || state.done) return;
  state.done = 1;
  PutTerminalBack();
}

bool RestoreTerminalForStop() {
  if (!state.armed || state.done) return false;
  PutTerminalBack();
  return true;
}

}  // namespace zelvora
