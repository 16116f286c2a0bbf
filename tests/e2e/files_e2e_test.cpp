/*
 * Checks that a calculation survives saving, quitting and loading in a new run of the program. The
 * first session fills the form, keeps its rows as a snapshot, saves under a new name and quits.
 * The file's bytes are then checked, and a second session in the same folder loads it and must
 * show the same rows.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "e2e/tmux_session.h"

namespace zelvora::testing {
namespace {

// Rows 4 to 29 (both value columns with their labels) and the title part of row 2 (the clock
// from column 70 on changes by itself).
std::string FormRows(const TmuxSession& tmux) {
  std::string rows = tmux.Row(2).substr(0, 68) + "\n";
  for (int r = 4; r <= 29; ++r) rows += tmux.Row(r) + "\n";
  return rows;
}

TEST(FilesE2e, SaveQuitStartLoadShowsTheSameCalculation) {
  const auto dir = MakeWorkingFolder("files");
  std::string before;
  {
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    tmux.Type("24.80");
    tmux.Keys({"Enter"});
    tmux.Type("3000");
    tmux.Keys({"Enter", "Enter"});
    tmux.Type("40");
    tmux.Keys({"Enter", "F2"});
    tmux.Type("Roman, gebunden, 320 Seiten");
    // Back to the first row, where the form of the next start edits too.
    tmux.Keys({"Enter", "Up", "Up", "Up", "Up"});
    tmux.Settle();
    before = FormRows(tmux);
    // Without these two checks, input that never arrived could still give two equal snapshots and
    // pass.
    ASSERT_NE(before.find("Roman, gebunden, 320 Seiten"), std::string::npos) << before;
    ASSERT_NE(before.find("  3000.00"), std::string::npos) << before;

    tmux.Keys({"F5"});
    ASSERT_TRUE(tmux.WaitFor("ESC=Abbruch, Dateiname OHNE '.DAT':   TOMPRENA")) << tmux.Screen();
    tmux.Keys({"M-t"});
    tmux.Type("roman");
    tmux.Keys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("F5  = Sichern")) << tmux.Screen();
    tmux.Settle();
    // The name was typed in lower case, but the file must appear in upper case.
    EXPECT_TRUE(std::filesystem::exists(dir / "ROMAN.DAT"));

    tmux.Keys({"F10"});
    ASSERT_TRUE(tmux.WaitFor("ESC=Abbruch, Dateiname OHNE '.DAT':   ROMAN")) << tmux.Screen();
    tmux.Keys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("Auf Wiedersehen")) << tmux.Screen();
  }
  std::ifstream file(dir / "ROMAN.DAT", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // CR LF at offsets 65 and 66 leaves 65 bytes before it, the first 27 of them the title; substr
  // throws if the file is shorter than 65 bytes.
  EXPECT_EQ(bytes.substr(65, 2), "\r\n");
  EXPECT_EQ(bytes.substr(0, 27), "Roman, gebunden, 320 Seiten");

  {
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    tmux.Keys({"F6"});
    ASSERT_TRUE(tmux.WaitFor("ROMAN   .DAT")) << tmux.Screen();
    ASSERT_TRUE(tmux.WaitFor("mit F10 best")) << tmux.Screen();
    tmux.Keys({"Enter"});
    ASSERT_TRUE(tmux.WaitFor("F6 = Laden")) << tmux.Screen();
    tmux.Settle();
    EXPECT_EQ(FormRows(tmux), before);
    tmux.Keys({"F10"});
    ASSERT_TRUE(tmux.WaitFor("ESC=Abbruch, Dateiname OHNE '.DAT':   ROMAN")) << tmux.Screen();
    // Escape at this prompt must end the program too, as Enter did in the first session.
    tmux.Keys({"Escape"});
    ASSERT_TRUE(tmux.WaitFor("Auf Wiedersehen")) << tmux.Screen();
  }
  // A failed ASSERT returns before this, so the folder then stays behind.
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zelvora::testing
