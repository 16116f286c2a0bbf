/*
 * Runs a program under a pseudo-terminal and carries bytes between it and the screen model until
 * an awaited screen has settled. The constructor forks and leaves the parent with a non-blocking
 * master descriptor, on which the read and write loops rely. ReadUntil waits on that descriptor
 * and calls ReadAvailable, which feeds the screen and passes its replies back through Send, so
 * waiting for output also answers the program's queries. Stop goes on draining the same descriptor
 * while the process ends, then closes it.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

extern char** environ;

namespace zelvora::bench {
namespace {

constexpr const char* kTerm = "TERM=xterm-256color";

// The environment of the program: ours, with TERM set and without the variables that would
// override the window size or point at a terminal multiplexer.
std::vector<std::string> ProgramEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    if (entry.starts_with("TERM=") || entry.starts_with("LINES=") ||
        entry.starts_with("COLUMNS=") || entry.starts_with("TMUX=")) {
      continue;
    }
    env.emplace_back(entry);
  }
  env.emplace_back(kTerm);
  return env;
}

// Splits a wait into the seconds and nanoseconds ppoll takes: 1.5 s becomes {1, 500000000}. A
// deadline already past gives a negative duration, which ppoll would reject with EINVAL, so it
// counts as zero.
timespec ToTimespec(Clock::duration d) {
  if (d < Clock::duration::zero()) d = Clock::duration::zero();
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
  return timespec{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

}  // namespace

std::filesystem::path ProgramPath() {
  return ZELVORA_PROGRAM;
}

std::filesystem::path DataDir() {
  return ZELVORA_DATA_DIR;
}

std::filesystem::path BenchSourceDir() {
  return ZELVORA_BENCH_DIR;
}

TempFolder::TempFolder() {
  // mkdtemp replaces the six X in place, so the pattern has to be a writable string and holds the
  // real path afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "zelvora-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "creating a temporary folder");
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

PtySession::PtySession(const std::filesystem::path& program, const std::filesystem::path& dir,
                       int rows, int cols)
    : screen_(rows, cols) {
  // Everything the child needs is prepared before the fork: after it, only exec.
  const std::string programText = program.string();
  const std::string dirText = dir.string();
  std::vector<std::string> env = ProgramEnvironment();
  std::vector<char*> envp;
  // envp only points into the strings of env, so env must stay alive and unchanged until the exec.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string arg0 = programText;
  char* argv[] = {arg0.data(), nullptr};
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  const pid_t parent = ::getpid();

  started_ = Clock::now();
  // forkpty sets the window size on the new terminal (TIOCSWINSZ) before the child runs.
  pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::system_error(errno, std::generic_category(), "forkpty");
  if (pid_ == 0) {
    // The program must not outlive the benchmark, however the benchmark ends.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal covers a parent that ends after prctl. One that ended between fork and
    // prctl shows here as a changed parent id.
    if (::getppid() != parent) ::_exit(127);
    // _exit leaves out the exit handlers and stdio buffers copied from the benchmark, which would
    // otherwise run or be flushed twice.
    if (::chdir(dirText.c_str()) != 0) ::_exit(126);
    ::execve(programText.c_str(), argv, envp.data());
    ::_exit(127);
  }
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
  Stop();
}

void PtySession::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd p{master_, POLLOUT, 0};
      ::poll(&p, 1, 100);
      continue;
    }
    throw std::system_error(errno, std::generic_category(), "writing to the program's terminal");
  }
}

// Bytes read before the close are reported first and the -1 comes with the next call: 300 bytes
// followed by EIO return 300, then -1. ReadUntil can thus still test the program's last screen.
long PtySession::ReadAvailable() {
  long total = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n > 0) {
      total += n;
      const std::string replies =
          screen_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
      // A silent terminal still updates the screen; just the replies are dropped.
      if (answering_ && !replies.empty()) Send(replies);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return total;
    // EIO (or end of file): the program's side is closed.
    return total > 0 ? total : -1;
  }
}

ReadOutcome PtySession::ReadUntil(const std::function<bool(const PtyScreen&)>& done,
                                  std::chrono::microseconds quiet,
                                  std::chrono::milliseconds timeout) {
  ReadOutcome out;
  const Clock::time_point begin = Clock::now();
  const Clock::time_point deadline = begin + timeout;
  out.lastByte = begin;
  for (;;) {
    const bool expected = done(screen_);
    const Clock::time_point now = Clock::now();
    // Tested before the deadline, so a screen that has settled counts as reached even when the
    // timeout has passed too.
    if (expected && now >= out.lastByte + quiet) {
      out.reached = true;
      return out;
    }
    if (now >= deadline) {
      out.failure =
          "timed out after " + std::to_string(timeout.count()) + " ms; screen:\n" + screen_.Dump();
      return out;
    }
    // Once the screen is as expected, the wait ends with the quiet period. With the last byte at
    // 12 ms, quiet 5 ms and timeout 15 ms, it wakes at 17 ms and succeeds if nothing more came.
    const Clock::time_point until = expected ? out.lastByte + quiet : deadline;
    pollfd p{master_, POLLIN, 0};
    const timespec wait = ToTimespec(until - now);
    const int ready = ::ppoll(&p, 1, &wait, nullptr);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) throw std::system_error(errno, std::generic_category(), "ppoll");
    if (ready == 0) continue;
    const long n = ReadAvailable();
    if (n > 0) {
      out.lastByte = Clock::now();
      out.bytes += static_cast<std::size_t>(n);
    } else if (n < 0) {
      out.failure = "the program ended; screen:\n" + screen_.Dump();
      return out;
    }
  }
}

void PtySession::Stop() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    bool ended = false;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(1);
    while (!ended && Clock::now() < deadline) {
      int status = 0;
      const pid_t r = ::waitpid(pid_, &status, WNOHANG);
      // ECHILD means there is no such child left to wait for, so it counts as ended.
      if (r == pid_ || (r < 0 && errno == ECHILD)) {
        ended = true;
        break;
      }
      // Keep reading, so that the program never blocks on a full terminal while it ends.
      pollfd p{master_, POLLIN, 0};
      // After the program's side has closed, poll returns at once; the short sleep keeps the loop
      // from spinning until waitpid sees the exit.
      if (::poll(&p, 1, 10) > 0 && ReadAvailable() < 0) ::usleep(1000);
    }
    if (!ended) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
    // Once reaped, the id may be given to another process, so a second Stop must not signal it.
    pid_ = -1;
  }
  if (master_ >= 0) {
    ::close(master_);
    master_ = -1;
  }
}

}  // namespace zelvora::bench
