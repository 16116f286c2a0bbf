// The real program on a pseudo-terminal whose other side goes away without a signal reaching the
// program (SIGHUP ignored as under nohup, or a terminal that is not its controlling terminal):
// its input ends, and the unsaved calculation is kept in ZELVORA.SAV as on a hang-up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/tmux_session.h"

namespace zelvora::e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// The program in dir on a new pseudo-terminal of 80 × 43 (TERM xterm-256color), the test
// holding the terminal's side.
class PtyProgram {
 public:
  PtyProgram(const fs::path& dir, bool controllingTerminal) {
    winsize size{};
    size.ws_row = 43;
    size.ws_col = 80;
    int slave = -1;
    if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setsid();
      if (controllingTerminal) {
        ::ioctl(slave, TIOCSCTTY, 0);
        ::signal(SIGHUP, SIG_IGN);  // as nohup leaves it
      }
      for (int fd = 0; fd <= 2; ++fd) ::dup2(slave, fd);
      ::close(slave);
      ::close(master_);
      if (::chdir(dir.c_str()) != 0) ::_exit(120);
      ::setenv("TERM", "xterm-256color", 1);
      const std::string program = ProgramPath().string();
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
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

  // Reads what the program writes until text has come and then nothing for a moment.
  bool WroteAndSettled(const std::string& text, std::chrono::milliseconds timeout = 5000ms) {
    const auto deadline = Clock::now() + timeout;
    bool seen = false;
    while (Clock::now() < deadline) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 300) <= 0) {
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
  // The exit status; -1 when the program did not end within the timeout or ended by a signal.
  int WaitForExit(std::chrono::milliseconds timeout = 5000ms) {
    const auto deadline = Clock::now() + timeout;
    int status = 0;
    while (Clock::now() < deadline) {
      const pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        ended_ = true;
        if (WIFSIGNALED(status)) ADD_FAILURE() << "ended by signal " << WTERMSIG(status);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(10ms);
    }
    return -1;
  }
  const std::string& Written() const { return written_; }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  std::string written_;
};

TEST(TerminalGoneE2e, TheEndOfTheTerminalInputKeepsTheUnsavedCalculation) {
  const struct {
    const char* name;
    bool controllingTerminal;  // with SIGHUP ignored
    std::string typed;
    bool copyKept;
  } cases[] = {
      {"nohup", true, "24.80\r3000\r", true},
      {"no controlling terminal", false, "24.80\r3000\r", true},
      {"nothing typed", false, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = MakeWorkingFolder("terminal-gone");
    {
      PtyProgram program(dir, c.controllingTerminal);
      ASSERT_TRUE(program.Started());
      ASSERT_TRUE(program.WroteAndSettled("Ende")) << program.Written();
      if (!c.typed.empty()) {
        program.Type(c.typed);
        ASSERT_TRUE(program.WroteAndSettled("")) << program.Written();
      }
      program.CloseTerminal();
      EXPECT_EQ(program.WaitForExit(), 1);
    }
    const fs::path copy = dir / "ZELVORA.SAV";
    ASSERT_EQ(fs::exists(copy), c.copyKept);
    if (c.copyKept) {
      // A calculation file: the title, then the values in the order of the form.
      const std::vector<std::string> lines = CrLfLines(ReadAll(copy));
      ASSERT_GE(lines.size(), 3u);
      EXPECT_EQ(lines[0], std::string(65, ' '));
      EXPECT_EQ(lines[1], " 24.8 ");
      EXPECT_EQ(lines[2], " 3000 ");
    }
    // Nothing else is left behind: no temporary file of the copy.
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path() != copy) ADD_FAILURE() << "unexpected file " << entry.path();
    }
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace zelvora::e2e
