// PtyProgram: the real program on a pseudo-terminal of its own, the test holding the terminal's
// side: lighter than a tmux session, so that many runs can go at once.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "e2e/tmux_session.h"

extern char** environ;

namespace zelvora::testing {

// The program in dir on a new pseudo-terminal of 80 × 43 (TERM xterm-256color). With
// controllingTerminal it is the program's controlling terminal and SIGHUP is ignored, as nohup
// leaves it; otherwise the program has no controlling terminal and every signal its default.
class PtyProgram {
 public:
  PtyProgram(const std::filesystem::path& dir, bool controllingTerminal) {
    winsize size{};
    size.ws_row = 43;
    size.ws_col = 80;
    // Everything the child needs is made before the fork: tests run these from several threads.
    const std::string program = ProgramPath().string();
    const std::string folder = dir.string();
    std::vector<std::string> env{"TERM=xterm-256color"};
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::string_view(*e).substr(0, 5) != "TERM=") env.emplace_back(*e);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    int slave = -1;
    if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setsid();
      if (controllingTerminal) {
        ::ioctl(slave, TIOCSCTTY, 0);
        ::signal(SIGHUP, SIG_IGN);
      }
      for (int fd = 0; fd <= 2; ++fd) ::dup2(slave, fd);
      ::close(slave);
      ::close(master_);
      if (::chdir(folder.c_str()) != 0) ::_exit(120);
      ::execve(program.c_str(), argv, envp.data());
      ::_exit(121);
    }
    ::close(slave);
  }
  ~PtyProgram() {
    CloseTerminal();
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  bool Started() const { return pid_ > 0 && master_ >= 0; }
  pid_t Pid() const { return pid_; }

  // Reads what the program writes until text has come and then nothing for quiet.
  bool WroteAndSettled(const std::string& text,
                       std::chrono::milliseconds timeout = std::chrono::milliseconds(15000),
                       std::chrono::milliseconds quiet = std::chrono::milliseconds(300)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool seen = false;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(quiet.count())) <= 0) {
        if (seen) return true;
        continue;
      }
      char buffer[65536];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) return false;
      written_.append(buffer, static_cast<std::size_t>(n));
      seen = seen || written_.find(text) != std::string::npos;
    }
    return false;
  }
  void Type(const std::string& keys) {
    ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  void CloseTerminal() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }
  // The wait status once the program has ended, reading (and dropping) what it still writes;
  // -1 when it has not ended within the timeout.
  int WaitForStatus(std::chrono::milliseconds timeout = std::chrono::milliseconds(15000)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      const pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        ended_ = true;
        return status;
      }
      if (master_ >= 0) {
        pollfd p{master_, POLLIN, 0};
        char buffer[65536];
        if (::poll(&p, 1, 10) > 0 && ::read(master_, buffer, sizeof buffer) <= 0) CloseTerminal();
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    return -1;
  }
  // The exit status; -1 when the program did not end within the timeout or ended by a signal.
  int WaitForExit(std::chrono::milliseconds timeout = std::chrono::milliseconds(15000)) {
    const int status = WaitForStatus(timeout);
    if (status == -1) return -1;
    if (WIFSIGNALED(status)) ADD_FAILURE() << "ended by signal " << WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& Written() const { return written_; }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  std::string written_;
};

}  // namespace zelvora::testing
