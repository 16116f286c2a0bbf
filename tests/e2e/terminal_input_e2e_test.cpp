// Keys that must not act in the real program: the terminal's control keys in a field, symbols
// pasted whose code page 437 code is a control code, the key wait of a terminal without a
// description; and Ctrl-Z with the screen coming back after fg.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "e2e/tmux_session.h"
#include "support/command.h"

namespace zelvora::testing {
namespace {

// The value field of the first input row (row 4, columns 28-36).
std::string FirstField(const TmuxSession& tmux) {
  return Columns(tmux.Row(4), 28, 36);
}

// The newest child process of parent with that name; 0 when there is none.
int ChildNamed(int parent, const std::string& name) {
  if (parent <= 0) return 0;
  const std::string command = "pgrep -n -P " + std::to_string(parent) + " -x " + name;
  return std::atoi(testing::RunCommand(command).output.c_str());
}

std::string Cursor(const TmuxSession& tmux) {
  return tmux.Format("#{cursor_y},#{cursor_x}");
}

TEST(TerminalInputE2e, ControlKeysInAFieldAreIgnoredAndTheValueIsKept) {
  const auto dir = MakeWorkingFolder("controls");
  TmuxSession tmux(ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  tmux.Settle();
  tmux.Type("12");
  ASSERT_TRUE(WaitUntil([&] { return FirstField(tmux) == "12       "; })) << FirstField(tmux);
  // Ctrl-C, Ctrl-\ and Ctrl-S (which would stop all output until Ctrl-Q), and other control
  // codes: nothing happens, and what is typed afterwards still shows.
  tmux.Keys({"C-c", "C-\\", "C-s", "C-a", "C-e", "C-g", "C-l", "C-q"});
  tmux.Type("3");
  EXPECT_TRUE(WaitUntil([&] { return FirstField(tmux) == "123      "; })) << FirstField(tmux);
  EXPECT_TRUE(tmux.Running());
  tmux.Keys({"Enter"});
  EXPECT_TRUE(WaitUntil([&] { return Cursor(tmux) == "4,27"; })) << Cursor(tmux);
  tmux.Keys({"C-s"});
  tmux.Keys({"Up"});
  EXPECT_TRUE(WaitUntil([&] { return Cursor(tmux) == "3,27"; })) << Cursor(tmux);
  EXPECT_EQ(Columns(tmux.Row(4), 28, 36).find("123"), 0u) << tmux.Row(4);
  EXPECT_TRUE(tmux.Running());
  tmux.Keys({"Escape"});
  std::filesystem::remove_all(dir);
}

TEST(TerminalInputE2e, AnArrowPastedIntoTheTitleStaysInTheTitle) {
  const auto dir = MakeWorkingFolder("paste");
  TmuxSession tmux(ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  tmux.Settle();
  tmux.Keys({"F2"});
  ASSERT_TRUE(WaitUntil([&] { return Cursor(tmux) == "1,3"; })) << Cursor(tmux);
  // ← is code 27 (Esc) in code page 437, ♪ 13 (Enter), ○ 9 (Tab), ◘ 8 (Backspace): none of them
  // ends the edit or acts as a key.
  tmux.Type("Teil 1 ← 9 Bände ♪○◘");
  EXPECT_TRUE(WaitUntil([&] { return Columns(tmux.Row(2), 4, 18) == "Teil 1  9 Bände"; }))
      << tmux.Row(2);
  EXPECT_EQ(Cursor(tmux), "1,19");  // behind the blank after "Bände"
  // Ladenpreis took nothing.
  EXPECT_EQ(FirstField(tmux), "     0.00");
  tmux.Keys({"Enter"});
  EXPECT_TRUE(WaitUntil([&] { return tmux.Format("#{cursor_y}") == "3"; })) << Cursor(tmux);
  EXPECT_EQ(Columns(tmux.Row(2), 4, 18), "Teil 1  9 Bände");
  EXPECT_EQ(FirstField(tmux), "         ");  // the empty field being edited
  std::filesystem::remove_all(dir);
}

TEST(TerminalInputE2e, CtrlZSuspendsAndFgBringsTheScreenBack) {
  const auto dir = MakeWorkingFolder("suspend");
  // An interactive shell with job control in the pane, as a person would have.
  TmuxSession tmux("PS1='$ ' bash --norc --noprofile -i", dir);
  ASSERT_TRUE(tmux.WaitFor("$")) << tmux.Screen();
  tmux.Type(ProgramPath().string());
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  tmux.Settle();
  tmux.Type("77");
  tmux.Keys({"IC"});  // insert mode: the block cursor
  ASSERT_TRUE(WaitUntil([&] { return FirstField(tmux) == "77       "; })) << FirstField(tmux);
  const std::string before = tmux.Screen();

  tmux.Keys({"C-z"});
  ASSERT_TRUE(tmux.WaitFor("Stopped")) << tmux.Screen();
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Format("#{keypad_cursor_flag}"), "0");
  EXPECT_EQ(tmux.Format("#{cursor_flag}"), "1");

  tmux.Type("fg");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  EXPECT_TRUE(WaitUntil([&] { return tmux.Format("#{alternate_on}") == "1"; }));
  EXPECT_TRUE(WaitUntil([&] { return tmux.Format("#{keypad_cursor_flag}") == "1"; }));
  tmux.Settle();
  // The whole screen again (the clock may have moved on), and the keys work as before: the
  // field still takes digits in insert mode, the arrows move.
  EXPECT_EQ(Columns(tmux.Screen(), 1, 80).size(), Columns(before, 1, 80).size());
  EXPECT_EQ(tmux.Row(33), [&] {
    std::istringstream rows(before);
    std::string row;
    for (int r = 1; r <= 33; ++r) std::getline(rows, row);
    return row;
  }());
  EXPECT_EQ(FirstField(tmux), "77       ");
  tmux.Keys({"Home"});
  tmux.Type("5");
  EXPECT_TRUE(WaitUntil([&] { return FirstField(tmux) == "577      "; })) << FirstField(tmux);
  tmux.Keys({"Down"});
  EXPECT_TRUE(WaitUntil([&] { return Cursor(tmux) == "4,27"; })) << Cursor(tmux);

  // A stop sent from outside (kill -TSTP) takes the same way: restored, and back after fg
  // without a key being pressed.
  const int pid = ChildNamed(ChildNamed(tmux.PanePid(), "bash"), "zelvora");
  ASSERT_GT(pid, 0);
  ASSERT_EQ(::kill(pid, SIGTSTP), 0);
  ASSERT_TRUE(WaitUntil([&] { return tmux.Format("#{alternate_on}") == "0"; }));
  EXPECT_EQ(tmux.Format("#{keypad_cursor_flag}"), "0");
  tmux.Type("fg");
  tmux.Keys({"Enter"});
  EXPECT_TRUE(WaitUntil([&] { return tmux.Format("#{alternate_on}") == "1"; }));
  EXPECT_TRUE(WaitUntil([&] { return tmux.Format("#{keypad_cursor_flag}") == "1"; }));
  EXPECT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  EXPECT_TRUE(WaitUntil([&] { return Columns(tmux.Row(4), 28, 36) == "   577.00"; }))
      << tmux.Row(4);
  std::filesystem::remove_all(dir);
}

TEST(TerminalInputE2e, WithoutATerminalDescriptionOneKeyEndsTheMessageUnechoed) {
  for (const char* environment : {"TERM=dumb", "env -u TERM"}) {
    SCOPED_TRACE(environment);
    const auto dir = MakeWorkingFolder("dumb");
    TmuxSession tmux(std::string(environment) + " " + ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("ZELVORA-Version NUR für VGA-Grafik")) << tmux.Screen();
    tmux.Settle();
    EXPECT_TRUE(tmux.Running());
    // One key, no Enter: the program ends, and the key does not show (the line on standard
    // error that follows the message has no q).
    tmux.Type("q");
    EXPECT_EQ(tmux.WaitForExit(), 1) << tmux.Screen();
    EXPECT_EQ(tmux.Screen().find('q'), std::string::npos) << tmux.Screen();
    EXPECT_NE(tmux.Screen().find("zelvora: TERM"), std::string::npos) << tmux.Screen();
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
}  // namespace zelvora::testing
