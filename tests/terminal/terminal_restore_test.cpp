#include "terminal/terminal_restore.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace zelvora {
namespace {

constexpr const char* kRestoreBytes = "\x1b[0 q\x1b[?25h\x1b[?1049l";

// The child's terminal, for what its signal hook writes.
int childTerminal = -1;

// Runs `end` in a child process whose terminal is a pseudo-terminal in raw mode, with the
// restore armed for the mode it had before; returns what the child wrote to the terminal and how
// it ended. The mode of the terminal afterwards is in `after`.
struct ChildEnd {
  std::string written;
  int waitStatus = 0;
  tcflag_t localModesBefore = 0;
  tcflag_t localModesAfter = 0;
};

template <typename End>
ChildEnd RunChild(End end) {
  ChildEnd result;
  int master = -1, slave = -1;
  EXPECT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios before{};
  ::tcgetattr(slave, &before);
  result.localModesBefore = before.c_lflag;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(master);
    childTerminal = slave;
    SetRestoreMode(slave, before);
    SetRestoreBytes(slave, kRestoreBytes);
    InstallTerminalRestore();
    termios raw = before;
    cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    end();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.waitStatus = status;
  termios after{};
  ::tcgetattr(slave, &after);
  result.localModesAfter = after.c_lflag;
  char buffer[256];
  pollfd p{master, POLLIN, 0};
  while (::poll(&p, 1, 100) > 0) {
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    result.written.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(master);
  ::close(slave);
  return result;
}

TEST(TerminalRestore, SignalsRestoreTheTerminalAndStillEndTheProcess) {
  // Every signal that ends a process by default, from the keyboard, another process, a timer, a
  // pipe without reader or a limit of the system (CPU time, file size), and the real-time ones.
  for (int sig : {SIGINT,    SIGTERM, SIGHUP,    SIGQUIT,  SIGUSR1,      SIGUSR2, SIGALRM,
                  SIGVTALRM, SIGPROF, SIGXCPU,   SIGXFSZ,  SIGTRAP,      SIGSYS,  SIGPWR,
                  SIGIO,     SIGPIPE, SIGSTKFLT, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX}) {
    SCOPED_TRACE(sig);
    const ChildEnd end = RunChild([sig] { ::raise(sig); });
    ASSERT_TRUE(WIFSIGNALED(end.waitStatus));
    EXPECT_EQ(WTERMSIG(end.waitStatus), sig);
    EXPECT_EQ(end.written, kRestoreBytes);
    EXPECT_EQ(end.localModesAfter, end.localModesBefore);
  }
}

TEST(TerminalRestore, TheSignalHookRunsBeforeTheRestore) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGRTMAX}) {
    SCOPED_TRACE(sig);
    const ChildEnd end = RunChild([sig] {
      // The hook writes to the terminal too: its bytes come before the restore's.
      SetSignalHook([](int s) {
        const char text[] = {'h', 'o', 'o', 'k', static_cast<char>('0' + s % 10)};
        [[maybe_unused]] const ssize_t n = ::write(childTerminal, text, sizeof text);
        return false;
      });
      ::raise(sig);
    });
    ASSERT_TRUE(WIFSIGNALED(end.waitStatus));
    EXPECT_EQ(WTERMSIG(end.waitStatus), sig);
    EXPECT_EQ(end.written, "hook" + std::to_string(sig % 10) + kRestoreBytes);
  }
}

TEST(TerminalRestore, AnUncaughtExceptionRestoresTheTerminalBeforeTheAbort) {
  // Thrown where nothing catches it (a thread of its own), so that it reaches std::terminate.
  const ChildEnd end =
      RunChild([] { std::thread([] { throw std::runtime_error("lost"); }).join(); });
  ASSERT_TRUE(WIFSIGNALED(end.waitStatus));
  EXPECT_EQ(WTERMSIG(end.waitStatus), SIGABRT);
  // Once only, although the abort runs the signal handler too.
  EXPECT_EQ(end.written, kRestoreBytes);
  EXPECT_EQ(end.localModesAfter, end.localModesBefore);
}

TEST(TerminalRestore, NothingHappensOnceTheNormalEndHasRestored) {
  const ChildEnd end = RunChild([] {
    DisarmTerminalRestore();
    ::raise(SIGTERM);
  });
  ASSERT_TRUE(WIFSIGNALED(end.waitStatus));
  EXPECT_EQ(end.written, "");
}

}  // namespace
}  // namespace zelvora
