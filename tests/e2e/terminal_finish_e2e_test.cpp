// Small finishing points of the terminal in the real program: the clock leaves a hidden cursor
// hidden on the help pages, and a terminal description's padding never shows as text.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "e2e/tmux_session.h"

namespace zelvora::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(TerminalFinishE2e, TheHelpPagesKeepTheCursorHiddenWhileTheClockRuns) {
  const auto dir = MakeWorkingFolder("help-cursor");
  TmuxSession tmux(ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  for (const char* page : {"Seite  1", "Seite  2", "Seite  3"}) {
    SCOPED_TRACE(page);
    tmux.Keys({"F1"});
    ASSERT_TRUE(tmux.WaitFor(page)) << tmux.Screen();
    // The clock changes at least once meanwhile.
    const std::string before = tmux.Row(2);
    ASSERT_TRUE(WaitUntil([&] { return tmux.Row(2) != before; })) << before;
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(tmux.Format("#{cursor_flag}"), "0");
  }
  tmux.Keys({"Escape"});
  ASSERT_TRUE(WaitUntil([&] { return tmux.Format("#{cursor_flag}") == "1"; }));
  fs::remove_all(dir);
}

TEST(TerminalFinishE2e, PaddingOfTheTerminalDescriptionIsNotWrittenAsText) {
  // vt100 has no colours: the program says so, waits for a key and ends; its description pads
  // the attribute reset and the clear ($<2>, $<50>).
  const auto dir = MakeWorkingFolder("vt100");
  TmuxSession tmux("TERM=vt100 " + ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("VGA")) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find("$<"), std::string::npos) << tmux.Screen();
  tmux.Keys({"Enter"});
  tmux.WaitForExit();
  tmux.Settle();
  EXPECT_NE(tmux.Screen().find("TERM=vt100"), std::string::npos) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find("$<"), std::string::npos) << tmux.Screen();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zelvora::testing
