// TerminalConsole on a pseudo-terminal that the test plays: the first screen does not wait for
// the probe's replies, the replies are read among the keys and never become keys, and the bitmap
// kind follows what the terminal answered (or the block drawing when it has not answered by the
// time a graph is shown).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "terminal/terminal_console.h"

namespace zelvora {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The terminal's side of a program run: what the program wrote, and a way to answer.
class PlayedTerminal {
 public:
  explicit PlayedTerminal(int master) : master_(master) {}
  // Reads what the program writes until `until` holds for it or the timeout passes.
  bool ReadUntil(const std::function<bool(const std::string&)>& until,
                 std::chrono::milliseconds timeout = 3000ms) {
    const auto deadline = Clock::now() + timeout;
    while (!until(written_)) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return false;
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[65536];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) return until(written_);
      written_.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }
  bool Wrote(const std::string& text) {
    return ReadUntil([&](const std::string& w) { return w.find(text) != std::string::npos; });
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  const std::string& Written() const { return written_; }
  void Forget() { written_.clear(); }

 private:
  int master_;
  std::string written_;
};

// Runs program(con) in a child process on a new pseudo-terminal of 80 × rows (TERM term)
// while play(terminal) plays the terminal; returns the child's exit code (its checks fail with
// codes of their own), -1 when it did not end by itself.
int RunOnPty(const std::function<int(TerminalConsole&)>& program,
             const std::function<void(PlayedTerminal&)>& play, int rows = 43,
             const char* term = "xterm-256color") {
  int master = -1;
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = 80;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    ::setenv("TERM", term, 1);
    int code = 0;
    {
      TerminalConsole con;
      code = program(con);
    }
    ::_exit(code);
  }
  PlayedTerminal terminal(master);
  play(terminal);
  // Reading on, so that the child never blocks on a full terminal while it ends.
  int status = 0;
  pid_t ended = 0;
  const auto deadline = Clock::now() + 3s;
  while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < deadline) {
    // The terminal may already be closed while the child ends: then the read returns at once.
    terminal.ReadUntil([](const std::string&) { return false; }, 20ms);
    std::this_thread::sleep_for(1ms);
  }
  if (ended == 0) {
    const std::string& w = terminal.Written();
    ADD_FAILURE() << "still running; wrote " << w.size() << " bytes, last: "
                  << ::testing::PrintToString(w.substr(w.size() > 200 ? w.size() - 200 : 0));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    ::close(master);
    return -1;
  }
  ::close(master);
  if (WIFSIGNALED(status)) ADD_FAILURE() << "signal " << WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr const char* kQueries = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[c";

// Draws a text and a line on the graphics page, so that both have something to show.
void DrawSomething(TerminalConsole& con) {
  con.Screen().PrintAt(1, 1, "Start");
  con.Graphics().Line(0, 0, 639, 479, 15);
}

// Whether the terminal was sent any of the block drawing's characters.
bool HasBlockGlyph(const std::string& written) {
  for (const char* glyph : {"▀", "▄", "▌", "▐", "█", "▘", "▝", "▖", "▗", "▚", "▞"}) {
    if (written.find(glyph) != std::string::npos) return true;
  }
  return false;
}

TEST(TerminalOnPty, TheFirstScreenDoesNotWaitForASilentTerminal) {
  const int code = RunOnPty(
      [](TerminalConsole& con) {
        const auto start = Clock::now();
        DrawSomething(con);
        con.Present();
        if (Clock::now() - start > 200ms) return 10;
        return 0;
      },
      [](PlayedTerminal& t) {
        EXPECT_TRUE(t.Wrote(kQueries));
        EXPECT_TRUE(t.Wrote("Start"));
      });
  EXPECT_EQ(code, 0);
}

TEST(TerminalOnPty, RepliesAmongTheKeysSettleTheBitmapAndAreNoKeys) {
  struct Case {
    const char* name;
    std::string replies;
    std::string image;  // how the graph begins on the terminal
  };
  const Case cases[] = {
      {"sixel", "\x1b[6;16;8t\x1b[?63;4;22c", "\x1bP0;1;0q"},
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", "\x1b_Ga=T,f=100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int code = RunOnPty(
        [](TerminalConsole& con) {
          DrawSomething(con);
          // Keys typed before, between and after the replies, in order.
          if (con.ReadKey() != KeyString::Char('1')) return 11;
          if (con.ReadKey() != KeyString::Char('2')) return 12;
          if (con.ReadKey() != KeyString::Char('3')) return 13;
          con.SetGraphicsMode(true);
          con.Present();
          if (con.ReadKey() != kEsc) return 14;
          return 0;
        },
        [&](PlayedTerminal& t) {
          ASSERT_TRUE(t.Wrote(kQueries));
          ASSERT_TRUE(t.Wrote("Start"));
          t.Send("1");
          // The replies in pieces, as over a slow connection.
          t.Send(c.replies.substr(0, 5));
          std::this_thread::sleep_for(5ms);
          t.Send(c.replies.substr(5, 10));
          std::this_thread::sleep_for(80ms);
          t.Send(c.replies.substr(15) + "2");
          std::this_thread::sleep_for(20ms);
          t.Send("3");
          EXPECT_TRUE(t.Wrote(c.image));
          t.Send("\x1b");
        });
    EXPECT_EQ(code, 0);
  }
}

TEST(TerminalOnPty, AGraphBeforeAnyReplyIsDrawnInBlocksAndALateReplyIsNoKey) {
  const int code = RunOnPty(
      [](TerminalConsole& con) {
        DrawSomething(con);
        con.SetGraphicsMode(true);
        const auto start = Clock::now();
        con.Present();
        const auto took = Clock::now() - start;
        if (took > 1000ms) return 20;
        // The late reply says sixel; the graph stays in blocks, and only the x is a key.
        if (con.ReadKey() != KeyString::Char('x')) return 21;
        con.Graphics().Line(0, 479, 639, 0, 2);
        con.Present();
        if (con.ReadKey() != kEsc) return 22;
        return 0;
      },
      [](PlayedTerminal& t) {
        ASSERT_TRUE(t.Wrote(kQueries));
        EXPECT_TRUE(t.ReadUntil(HasBlockGlyph));
        t.Send("\x1b[?63;4c");
        std::this_thread::sleep_for(30ms);
        t.Send("x");
        std::this_thread::sleep_for(100ms);
        t.Send("\x1b");
        t.ReadUntil([](const std::string&) { return false; }, 300ms);
        EXPECT_EQ(t.Written().find("\x1bP"), std::string::npos);
      });
  EXPECT_EQ(code, 0);
}

TEST(TerminalOnPty, ScrollingTheViewByARowCostsNoMoreThanRepaintingIt) {
  // Every row of the 43-row screen in a letter of its own, so that a scrolled view differs from
  // the one before in every cell; the window has 24 rows.
  const std::string row23(79, 'W');
  const int code = RunOnPty(
      [](TerminalConsole& con) {
        con.Screen().SetMode(43);
        for (int r = 1; r <= 33; ++r) {
          con.Screen().PrintAt(r, 1, std::string(79, static_cast<char>('A' + r - 1)));
        }
        con.Screen().Locate(21, 1);
        if (con.ReadKey() != KeyString::Char('1')) return 30;
        con.Screen().Locate(22, 1);  // the view scrolls by one row
        if (con.ReadKey() != KeyString::Char('2')) return 31;
        con.SetGraphicsMode(true);  // and back: the whole window drawn anew
        con.SetGraphicsMode(false);
        if (con.ReadKey() != KeyString::Char('3')) return 32;
        return 0;
      },
      [row23](PlayedTerminal& t) {
        const auto quiet = [&] { t.ReadUntil([](const std::string&) { return false; }, 300ms); };
        ASSERT_TRUE(t.Wrote(std::string(79, 'V')));
        quiet();
        // The first screen: rows 1-22 of the screen, then 32 and 33.
        EXPECT_EQ(t.Written().find(row23), std::string::npos);
        EXPECT_NE(t.Written().find(std::string(79, 'a')), std::string::npos);
        t.Forget();
        t.Send("1");
        ASSERT_TRUE(t.Wrote(row23));
        quiet();
        const std::size_t scrolled = t.Written().size();
        t.Forget();
        t.Send("2");
        ASSERT_TRUE(t.Wrote(row23));
        quiet();
        const std::size_t repainted = t.Written().size();
        t.Send("3");
        EXPECT_LE(scrolled, repainted);
      },
      24);
  EXPECT_EQ(code, 0);
}

// A field in insert mode (block cursor), then in overwrite mode (underline), then the end.
int InsertThenOverwrite(TerminalConsole& con) {
  con.Screen().SetMode(43);
  con.Screen().PrintAt(1, 1, "Start");
  con.Screen().ShowCursor(true);
  con.Screen().SetCursorShape(CursorShape::kBlock);
  if (con.ReadKey() != KeyString::Char('1')) return 40;
  con.Screen().SetCursorShape(CursorShape::kUnderline);
  if (con.ReadKey() != KeyString::Char('2')) return 41;
  return 0;
}

TEST(TerminalOnPty, TheCursorShapeGoesBackToTheUsersOwnAtTheEnd) {
  // xterm's description says a steady block (Se = CSI 2 SP q) for "back"; DECSCUSR 0 is the
  // shape the user has set.
  const int code = RunOnPty(InsertThenOverwrite, [](PlayedTerminal& t) {
    ASSERT_TRUE(t.Wrote("\x1b[2 q"));
    t.Send("1");
    ASSERT_TRUE(t.Wrote("\x1b[4 q"));
    t.Forget();
    t.Send("2");
    t.ReadUntil([](const std::string&) { return false; }, 500ms);
    const std::string& end = t.Written();
    EXPECT_NE(end.find("\x1b[0 q"), std::string::npos) << ::testing::PrintToString(end);
    EXPECT_EQ(end.find("\x1b[2 q"), std::string::npos) << ::testing::PrintToString(end);
  });
  EXPECT_EQ(code, 0);
}

TEST(TerminalOnPty, TheLinuxConsoleShowsInsertModeThroughItsOwnCursorStrings) {
  // The console ignores DECSCUSR; its cvvis (CSI ? 8 c) is the block, cnorm (CSI ? 0 c) the
  // normal cursor.
  const int code = RunOnPty(
      InsertThenOverwrite,
      [](PlayedTerminal& t) {
        ASSERT_TRUE(t.Wrote("Start"));
        ASSERT_TRUE(t.Wrote("\x1b[?8c"));
        EXPECT_EQ(t.Written().find("\x1b[2 q"), std::string::npos);
        t.Forget();
        t.Send("1");
        ASSERT_TRUE(t.Wrote("\x1b[?0c"));
        t.Send("2");
        // No DECSCUSR at all, at the end neither.
        t.ReadUntil([](const std::string&) { return false; }, 500ms);
        EXPECT_EQ(t.Written().find(" q"), std::string::npos)
            << ::testing::PrintToString(t.Written());
      },
      43, "linux");
  EXPECT_EQ(code, 0);
}

TEST(TerminalOnPty, PaddingInTheTerminalDescriptionIsNeverWrittenAsText) {
  // vt100 pads its attribute reset ($<2>) and its clear ($<50>); no colours, so the end clears.
  const int code = RunOnPty(
      [](TerminalConsole& con) {
        con.Screen().PrintAt(1, 1, "Start");
        if (con.ReadKey() != KeyString::Char('1')) return 50;
        return 0;
      },
      [](PlayedTerminal& t) {
        ASSERT_TRUE(t.Wrote("Start"));
        t.Send("1");
        t.ReadUntil([](const std::string&) { return false; }, 500ms);
        EXPECT_EQ(t.Written().find("$<"), std::string::npos)
            << ::testing::PrintToString(t.Written());
      },
      24, "vt100");
  EXPECT_EQ(code, 0);
}

TEST(TerminalOnPty, ASixelImageEndsWithItsLastCellRow) {
  // Cells of 6 × 13 pixels: the page is 480 × 360, 27.7 rows; the image is padded to 28 rows.
  const int code = RunOnPty(
      [](TerminalConsole& con) {
        DrawSomething(con);
        if (con.ReadKey() != KeyString::Char('1')) return 60;
        con.SetGraphicsMode(true);
        if (con.ReadKey() != kEsc) return 61;
        return 0;
      },
      [](PlayedTerminal& t) {
        ASSERT_TRUE(t.Wrote(kQueries));
        t.Send("\x1b[6;13;6t\x1b[?63;4;22c1");
        EXPECT_TRUE(t.Wrote("\x1bP0;1;0q\"1;1;480;364#"));
        t.Send("\x1b");
      });
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace zelvora
