// TerminalConsole without a terminal: standard input from a pipe, standard output into a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "base/cp437.h"
#include "base/program_end.h"
#include "terminal/terminal_console.h"

namespace zelvora {
namespace {

// Runs body with standard input reading the pipe's end (the test writes to `feed`, -1 once
// closed) and standard output going into a file; returns what went to standard output.
std::string WithPlainStreams(const std::string& input, bool closeInput,
                             const std::function<void(int feed)>& body) {
  int pipeFds[2];
  EXPECT_EQ(::pipe(pipeFds), 0);
  if (!input.empty()) {
    EXPECT_EQ(::write(pipeFds[1], input.data(), input.size()), ssize_t(input.size()));
  }
  if (closeInput) {
    ::close(pipeFds[1]);
    pipeFds[1] = -1;
  }
  char path[] = "/tmp/zelvora-plain-XXXXXX";
  const int outFd = ::mkstemp(path);
  std::fflush(stdout);
  const int savedIn = ::dup(0), savedOut = ::dup(1);
  ::dup2(pipeFds[0], 0);
  ::dup2(outFd, 1);
  body(pipeFds[1]);
  std::fflush(stdout);
  ::dup2(savedIn, 0);
  ::dup2(savedOut, 1);
  ::close(savedIn);
  ::close(savedOut);
  ::close(pipeFds[0]);
  if (pipeFds[1] >= 0) ::close(pipeFds[1]);
  std::string out;
  ::lseek(outFd, 0, SEEK_SET);
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(outFd, buffer, sizeof buffer)) > 0)
    out.append(buffer, static_cast<std::size_t>(n));
  ::close(outFd);
  ::unlink(path);
  return out;
}

TEST(TerminalWithoutTerminal, ReadsKeysFromInputAndEndsTheRunAtItsEnd) {
  KeyString a, up, pushed;
  int status = -1;
  bool graphics = true;
  const std::string out = WithPlainStreams("a\x1b[A", true, [&](int) {
    TerminalConsole con;
    graphics = con.GraphicsAvailable();
    con.Screen().Print(Cp437("Grüße"));
    a = con.ReadKey();
    EXPECT_TRUE(con.PushKey(kF5));
    up = con.ReadKey();
    pushed = con.ReadKey();
    try {
      con.ReadKey();
    } catch (const ProgramEnded& e) {
      status = e.status;
    }
  });
  EXPECT_FALSE(graphics);
  EXPECT_EQ(a, KeyString::Char('a'));
  EXPECT_EQ(up, kUp);
  EXPECT_EQ(pushed, kF5);
  EXPECT_EQ(status, 1);
  // The screen's text once, trailing blanks and blank rows left out, not again at the end.
  EXPECT_EQ(out, "Grüße\n");
}

TEST(TerminalWithoutTerminal, ScreenTextCarriesNoControlBytes) {
  const std::string out = WithPlainStreams("", true, [&](int) {
    TerminalConsole con;
    con.Screen().PrintAt(1, 1, std::string("\x1b[2J\x07\x9b", 6));
    con.Screen().PrintAt(3, 1, "end");
  });
  EXPECT_EQ(out, "←[2J•¢\n\nend\n");
}

TEST(TerminalWithoutTerminal, PollKeyWaitsBrieflyAndTheKeyQueueHoldsSixteen) {
  const std::string out = WithPlainStreams("", false, [&](int feed) {
    TerminalConsole con;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(con.PollKey(), std::nullopt);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, std::chrono::milliseconds(50));
    EXPECT_LT(took, std::chrono::milliseconds(600));
    EXPECT_EQ(::write(feed, "x", 1), 1);
    EXPECT_EQ(con.PollKey(), KeyString::Char('x'));
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(con.PushKey(kEnter)) << i;
    EXPECT_FALSE(con.PushKey(kEnter));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(con.PollKey(), kEnter);
  });
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace zelvora
