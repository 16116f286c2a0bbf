#include "terminal/terminal_probe.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <thread>

namespace zelvora {
namespace {

TEST(TerminalProbe, QueriesEndWithDeviceAttributes) {
  const std::string q = ProbeQueries(true);
  EXPECT_EQ(q.rfind("\x1b[c"), q.size() - 3);
  EXPECT_NE(q.find("\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"), std::string::npos);
  EXPECT_EQ(ProbeQueries(false), "\x1b[c");
}

TEST(TerminalProbe, ReadsTheRepliesAndKeepsTypedKeys) {
  struct Case {
    const char* name;
    std::string received;
    bool answered, kitty, sixel;
    int cellWidth, cellHeight;
    std::string typed;
  };
  const Case cases[] = {
      {"xterm as vt340", "\x1b[6;20;10t\x1b[?63;1;2;4;6;9;15;16;22c", true, false, true, 10, 20,
       ""},
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?62;c", true, true, false, 0, 0, ""},
      {"kitty error reply", "\x1b_Gi=31;ENOTSUPPORTED:x\x1b\\\x1b[?62;c", true, false, false, 0, 0,
       ""},
      {"tmux", "\x1b[?1;2c", true, false, false, 0, 0, ""},
      {"a 4 in another place is no sixel", "\x1b[?64;14;40c", true, false, false, 0, 0, ""},
      {"keys typed before and after", "ab\x1b[A\x1b[?62;4cq", true, false, true, 0, 0, "ab\x1b[Aq"},
      {"no reply yet", "x", false, false, false, 0, 0, "x"},
      {"a reply cut off", "\x1b[?62;", false, false, false, 0, 0, ""},
      {"kitty after the attributes does not count", "\x1b[?62c\x1b_Gi=31;OK\x1b\\", true, false,
       false, 0, 0, ""},
      {"Esc typed after the reply", "\x1b[?1;2c\x1b", true, false, false, 0, 0, "\x1b"},
  };
  for (const Case& c : cases) {
    const ProbeResult r = ParseProbeReplies(c.received);
    EXPECT_EQ(r.answered, c.answered) << c.name;
    EXPECT_EQ(r.kitty, c.kitty) << c.name;
    EXPECT_EQ(r.sixel, c.sixel) << c.name;
    EXPECT_EQ(r.cellWidth, c.cellWidth) << c.name;
    EXPECT_EQ(r.cellHeight, c.cellHeight) << c.name;
    EXPECT_EQ(r.typedAhead, c.typed) << c.name;
  }
}

// A pseudo-terminal: the program's side (slave) and the terminal's side (master).
struct Pty {
  Pty() { EXPECT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0); }
  ~Pty() {
    ::close(master);
    ::close(slave);
  }
  // What the program has sent to the terminal so far.
  std::string Sent() const {
    std::string out;
    char buffer[256];
    pollfd p{master, POLLIN, 0};
    while (::poll(&p, 1, 50) > 0) {
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }
  int master = -1, slave = -1;
};

TEST(TerminalProbe, GivesUpOnATerminalThatNeverAnswers) {
  Pty pty;
  termios before{};
  ASSERT_EQ(::tcgetattr(pty.slave, &before), 0);
  const auto start = std::chrono::steady_clock::now();
  const ProbeResult r = ProbeTerminal(pty.slave, pty.slave, true, std::chrono::milliseconds(300));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(290));
  EXPECT_LT(took, std::chrono::milliseconds(1000));
  EXPECT_FALSE(r.answered);
  EXPECT_EQ(pty.Sent(), ProbeQueries(true));
  termios after{};
  ASSERT_EQ(::tcgetattr(pty.slave, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
}

TEST(TerminalProbe, StopsAtTheReplyAndKeepsKeysTypedMeanwhile) {
  Pty pty;
  std::thread terminal([&] {
    // The terminal answers once the device attributes query has come; a key was typed first.
    std::string seen;
    while (seen.find("\x1b[c") == std::string::npos) {
      char c;
      if (::read(pty.master, &c, 1) != 1) return;
      seen += c;
    }
    const std::string reply = "\x1b[6;16;8tx\x1b[?62;4;22c";
    ASSERT_EQ(::write(pty.master, reply.data(), reply.size()), static_cast<ssize_t>(reply.size()));
  });
  const auto start = std::chrono::steady_clock::now();
  const ProbeResult r = ProbeTerminal(pty.slave, pty.slave, true, std::chrono::milliseconds(3000));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000));
  terminal.join();
  EXPECT_TRUE(r.answered);
  EXPECT_TRUE(r.sixel);
  EXPECT_FALSE(r.kitty);
  EXPECT_EQ(r.cellWidth, 8);
  EXPECT_EQ(r.cellHeight, 16);
  EXPECT_EQ(r.typedAhead, "x");
}

}  // namespace
}  // namespace zelvora
