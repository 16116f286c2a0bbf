#include "terminal/internal/terminal_suspend.h"

#include <signal.h>
#include <termios.h>

#include <cerrno>

#include "terminal/terminal_restore.h"

namespace zelvora {
namespace {

volatile sig_atomic_t resumed = 0;
int terminal = -1;

void OnStop(int) {
  const int savedErrno = errno;
  termios programMode{};
  const bool haveMode = terminal >= 0 && ::tcgetattr(terminal, &programMode) == 0;
  const bool restored = RestoreTerminalForStop();
  // Stopped by the default action: SIGTSTP again, unblocked, with the handler taken away.
  struct sigaction stop {};
  struct sigaction self {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, &self);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  ::raise(SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  // Continued (fg): the handler again, the program's terminal mode again.
  ::sigprocmask(SIG_BLOCK, &tstp, nullptr);
  ::sigaction(SIGTSTP, &self, nullptr);
  if (haveMode) ::tcsetattr(terminal, TCSANOW, &programMode);
  if (restored) resumed = 1;
  errno = savedErrno;
}

}  // namespace

void InstallSuspendHandler(int terminalFd) {
  terminal = terminalFd;
  struct sigaction current {};
  if (::sigaction(SIGTSTP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction action {};
  action.sa_handler = OnStop;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: the key wait that the stop interrupted returns, so that the screen comes
  // back at once after fg.
  action.sa_flags = 0;
  ::sigaction(SIGTSTP, &action, nullptr);
}

void SuspendNow() {
  ::raise(SIGTSTP);
}

bool TakeResumed() {
  if (!resumed) return false;
  resumed = 0;
  return true;
}

}  // namespace zelvora
