/*
 * Runs ShowHelp with scripted keys against a main form and a help file in a temporary folder, then
 * compares the resulting text screen cell by cell. The help file and the keys must be in place
 * before the run. RunDry serves the cases where ShowHelp is still waiting when the keys are used
 * up, so the help area itself can be read; Run serves those where it returns, after which the
 * rebuilt form is checked.
 */
#include "help/screens/show_help.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "base/cp437.h"
#include "calc/engine.h"
#include "console/virtual_console.h"
#include "form/columns.h"
#include "form/screen_layout.h"
#include "support/main_form_scene.h"
#include "support/program_run.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

constexpr unsigned char kHorizontal = 196;
constexpr unsigned char kVertical = 179;
// Column 38 is where the form's middle divider meets the frame. The help area has no divider, so
// that one cell tells which screen is up.
constexpr unsigned char kTopTee = 194;
constexpr unsigned char kBottomTee = 193;
constexpr int kYellowOnBlue = 14 + 16;
constexpr int kWhiteOnBlue = 15 + 16;

std::string NumberedLine(int n) {
  return "Hilfezeile " + std::to_string(n) + " mit Text";
}

// The main form with a calculation on it, and a help file in the working folder.
struct HelpRun : testing::ProgramRun {
  HelpRun() {
    app.calc.InputItems[Input::kLadenpreis].value = 20;
    app.calc.InputItems[Input::kVerkaufsauflage].value = 1000;
    app.calc.InputItems[Input::kRabattsatz].value = 40;
    app.calc.InputItems[Input::kMehrwertsteuersatz].value = 7;
    testing::ShowMainForm(app);
  }
  fs::path HelpPath() const { return dir.path() / "TOMPRENA.HLP"; }
  void WriteHelp(const std::string& bytes) const {
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of this
    // statement, so the file is complete before ShowHelp opens it.
    std::ofstream(HelpPath(), std::ios::binary) << bytes;
  }
  void WriteNumberedHelp(int lines) const {
    std::string bytes;
    for (int n = 1; n <= lines; ++n) bytes += NumberedLine(n) + "\r\n";
    WriteHelp(bytes);
  }
  void RunDry() { ProgramRun::RunDry(ShowHelp); }
  void Run() { ProgramRun::Run(ShowHelp); }

  // Rows 4 to 29 show lines first to last (from row 4), then blanks, in the help area.
  void ExpectPage(int first, int last) const {
    const TextScreen& s = Screen();
    for (int row = 4; row <= 29; ++row) {
      SCOPED_TRACE(row);
      const int n = first + row - 4;
      std::string text = n <= last ? NumberedLine(n) : "";
      text.resize(74, ' ');
      EXPECT_EQ(s.RowBytes(row, 4, 77), text);
      EXPECT_EQ(s.CharAt(row, 2), kVertical);
      EXPECT_EQ(s.CharAt(row, 79), kVertical);
    }
    EXPECT_EQ(s.AttrAt(4, 4), kYellowOnBlue);
    EXPECT_EQ(s.CharAt(3, 38), kHorizontal);
    EXPECT_EQ(s.CharAt(30, 38), kHorizontal);
  }
  // The form is rebuilt: frame junctions, key bar, both value columns.
  void ExpectForm() const {
    const TextScreen& s = Screen();
    EXPECT_EQ(s.CharAt(3, 38), kTopTee);
    EXPECT_EQ(s.CharAt(30, 38), kBottomTee);
    EXPECT_EQ(s.CharAt(15, 38), kVertical);
    EXPECT_EQ(s.RowBytes(4, 4, 36), "Ladenpreis.............     20.00");
    // 20 / 1.07 takes out the 7 % tax; times 1000 copies and times 0.6 after the 40 % discount,
    // that gives 11,214.953.
    EXPECT_EQ(s.RowBytes(4, 40, 77), "  Umsatz.............       11,214.953");
    EXPECT_EQ(s.RowText(32).substr(3, 10), "F1 = Hilfe");
    EXPECT_EQ(s.AttrAt(4, 4), kWhiteOnBlue);
    EXPECT_EQ(s.Attr(), kWhiteOnBlue);
  }
};

TEST(ShowHelp, FortyFiveLinesShowInPagesOfTwenty) {
  struct Case {
    int f1Presses;
    int first;
    int last;
  };
  const Case pages[] = {{0, 1, 20}, {1, 21, 40}, {2, 41, 45}};
  for (const Case& page : pages) {
    SCOPED_TRACE(page.f1Presses);
    HelpRun run;
    run.WriteNumberedHelp(45);
    for (int i = 0; i < page.f1Presses; ++i) run.con.Keys({kF1});
    run.RunDry();
    run.ExpectPage(page.first, page.last);
  }
  HelpRun run;
  run.WriteNumberedHelp(45);
  // 45 lines make pages of 20, 20 and 5, so the third F1 leaves the last page.
  run.con.Keys({kF1, kF1, kF1});
  run.Run();
  run.ExpectForm();
}

TEST(ShowHelp, OtherKeysDoNothingWhileAPageWaits) {
  HelpRun run;
  run.WriteNumberedHelp(45);
  run.con.Keys({kEnter, kPgDn, KeyString::Char('a'), kUp, kF10, kTab});
  run.RunDry();
  // All six keys were taken from the queue, so they were ignored rather than left unread.
  EXPECT_EQ(run.con.KeysRead(), 6);
  run.ExpectPage(1, 20);
}

TEST(ShowHelp, ExactlyTwentyLinesNeedOneKey) {
  HelpRun run;
  run.WriteNumberedHelp(20);
  run.RunDry();
  run.ExpectPage(1, 20);

  // After F1 the emptied area has nothing to wait for: the form comes back at once.
  HelpRun once;
  once.WriteNumberedHelp(20);
  once.con.Keys({kF1});
  once.Run();
  once.ExpectForm();
}

TEST(ShowHelp, EscAfterTheFirstPageReturnsToTheForm) {
  HelpRun run;
  run.WriteNumberedHelp(45);
  run.con.Keys({kEsc});
  run.Run();
  run.ExpectForm();

  // Esc on the last, partly filled page as well.
  HelpRun last;
  last.WriteNumberedHelp(45);
  last.con.Keys({kF1, kF1, kEsc});
  last.Run();
  last.ExpectForm();
}

TEST(ShowHelp, LongLinesAreCutTo74Characters) {
  HelpRun run;
  std::string hundred;
  for (int i = 0; i < 10; ++i) hundred += "0123456789";
  run.WriteHelp(hundred + "\r\n" + Cp437("Übermaß im Blocksatz") + "\r\n");
  run.RunDry();
  const TextScreen& s = run.Screen();
  // The excess is dropped, not wrapped: the second line of the file still lands on row 5.
  EXPECT_EQ(s.RowBytes(4, 4, 77), hundred.substr(0, 74));
  EXPECT_EQ(s.CharAt(4, 78), ' ');
  EXPECT_EQ(s.CharAt(4, 79), kVertical);
  EXPECT_EQ(s.RowBytes(5, 4, 23), Cp437("Übermaß im Blocksatz"));
}

TEST(ShowHelp, LineEndsOfOtherSystemsStillEndLines) {
  HelpRun run;
  // One line each for LF, CR LF, CR and the end of the file. CR LF must count once, or a blank row
  // would push "dritte" down to row 7.
  run.WriteHelp("erste\nzweite\r\ndritte\rvierte");
  run.RunDry();
  const TextScreen& s = run.Screen();
  EXPECT_EQ(s.RowBytes(4, 4, 9), "erste ");
  EXPECT_EQ(s.RowBytes(5, 4, 10), "zweite ");
  EXPECT_EQ(s.RowBytes(6, 4, 10), "dritte ");
  EXPECT_EQ(s.RowBytes(7, 4, 10), "vierte ");
  EXPECT_EQ(s.RowBytes(8, 4, 77), std::string(74, ' '));
}

TEST(ShowHelp, MissingOrUnusableHelpFileShowsItsMessage) {
  enum class Kind { kMissing, kPipe, kFolder };
  for (Kind kind : {Kind::kMissing, Kind::kPipe, Kind::kFolder}) {
    SCOPED_TRACE(static_cast<int>(kind));
    for (bool withKey : {false, true}) {
      HelpRun run;
      if (kind == Kind::kPipe) {
        // A plain open of a pipe for reading blocks until someone opens it for writing, so a
        // ShowHelp that did this would hang here.
        ASSERT_EQ(::mkfifo(run.HelpPath().c_str(), 0644), 0);
      } else if (kind == Kind::kFolder) {
        fs::create_directory(run.HelpPath());
      }
      if (!withKey) {
        run.RunDry();
        const TextScreen& s = run.Screen();
        std::string message = "Hilfe-Datei fehlt!";
        message.resize(74, ' ');
        EXPECT_EQ(s.RowBytes(15, 4, 77), message);
        EXPECT_EQ(s.AttrAt(15, 4), kWhiteOnBlue);
        EXPECT_EQ(s.RowBytes(4, 4, 77), std::string(74, ' '));
        EXPECT_EQ(s.CharAt(3, 38), kHorizontal);
      } else {
        // A plain letter ends the wait on the message, while on a help page it is ignored.
        run.con.Keys({KeyString::Char('x')});
        run.Run();
        run.ExpectForm();
      }
    }
  }
}

// An installed help file is read-only for its users: it is shown all the same.
TEST(ShowHelp, ReadOnlyHelpFileIsShown) {
  HelpRun run;
  run.WriteNumberedHelp(45);
  // This replaces the whole permission set, so the owner may no longer write; opening the file for
  // both reading and writing would fail for an ordinary user.
  fs::permissions(run.HelpPath(), fs::perms::owner_read | fs::perms::group_read);
  run.RunDry();
  run.ExpectPage(1, 20);
}

TEST(ShowHelp, AnEmptyHelpFileReturnsAtOnce) {
  HelpRun run;
  run.WriteHelp("");
  // No key is queued: a file without lines has no page to wait on, unlike a missing file, whose
  // message waits for a key.
  run.Run();
  run.ExpectForm();
}

TEST(ShowHelp, TheClockRunsWhileTheHelpWaits) {
  for (bool missing : {false, true}) {
    SCOPED_TRACE(missing);
    HelpRun run;
    if (!missing) run.WriteNumberedHelp(45);
    run.app.clock.Start();
    run.con.Wait(3);
    run.RunDry();
    EXPECT_EQ(run.Screen().RowBytes(2, 70, 77), "10:30:03");
    // ShowHelp is started a second time in the same run and the clock carries on: 3 + 2 = 5
    // seconds.
    run.con.Wait(2);
    run.RunDry();
    EXPECT_EQ(run.Screen().RowBytes(2, 70, 77), "10:30:05");
  }
}

TEST(ShowHelp, TheFormComesBackWithFreshResultsButNoDetailSums) {
  HelpRun run;
  run.WriteNumberedHelp(3);
  run.app.calc.InputItems[Input::kFixeHerstellkosten].value = 777;
  run.app.calc.DetailItems[1].value = 50;  // would replace the 777 if the sums were folded in
  run.app.calc.ResultItems[Result::kUmsatz].value = 1;  // stale, as after F9
  run.con.Keys({kF1});
  run.Run();
  EXPECT_EQ(run.app.calc.InputItems[Input::kFixeHerstellkosten].value, 777);
  // Copied after the run and computed again: had ShowHelp kept the stale 1, the copy would get the
  // true figure and the comparison would fail.
  Calculation expected = run.app.calc;
  Engine engine;
  Compute(expected, engine);
  for (int k = 0; k < kResultCount; ++k) {
    EXPECT_EQ(run.app.calc.ResultItems[k].value, expected.ResultItems[k].value) << k;
  }
  EXPECT_EQ(run.Screen().RowBytes(10, 28, 36), "   777.00");
}

}  // namespace
}  // namespace zelvora
