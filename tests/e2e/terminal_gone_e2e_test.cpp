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

#include "e2e/pty_program.h"
#include "e2e/tmux_session.h"

namespace zelvora::testing {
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
      ASSERT_TRUE(program.WroteAndSettled("Ende", 20s)) << program.Written();
      if (!c.typed.empty()) {
        // The terminal goes only once the program has taken both entries (the print run shown):
        // what it has not read yet goes with the terminal.
        program.Type(c.typed);
        ASSERT_TRUE(program.WroteAndSettled("3000.00", 20s)) << program.Written();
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
}  // namespace zelvora::testing
