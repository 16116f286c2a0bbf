// The real program in tmux at 80 × 43: the first screen, a field edit, the end with F10, and a
// start-up in a folder that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "e2e/tmux_session.h"

namespace zelvora::testing {
namespace {

using namespace std::chrono_literals;

// ANSI colour numbers as the pane reports them.
constexpr int kRed = kShownOfPc[4], kBlue = kShownOfPc[1], kWhite = kShownOfPc[15];

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void ExpectCellColours(const TmuxSession& tmux, int row, int col1, int col2, int fg, int bg) {
  const std::vector<CellColour> cells = tmux.RowColours(row);
  ASSERT_GE(static_cast<int>(cells.size()), col2) << "row " << row;
  for (int c = col1; c <= col2; ++c) {
    EXPECT_EQ(cells[static_cast<std::size_t>(c - 1)].fg, fg) << "row " << row << " col " << c;
    EXPECT_EQ(cells[static_cast<std::size_t>(c - 1)].bg, bg) << "row " << row << " col " << c;
  }
}

TEST(StartupE2e, MainScreenShowsFrameLabelsBannerAndKeyBar) {
  const auto dir = MakeWorkingFolder("startup");
  TmuxSession tmux(ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  tmux.Settle();

  EXPECT_EQ(TrimRight(tmux.Row(1)), "");
  EXPECT_EQ(Columns(tmux.Row(2), 4, 10), "ZELVORA");
  const std::string top = " ┌" + Repeat("─", 35) + "┬" + Repeat("─", 40) + "┐";
  const std::string bottom = " └" + Repeat("─", 35) + "┴" + Repeat("─", 40) + "┘";
  EXPECT_EQ(TrimRight(tmux.Row(3)), top);
  EXPECT_EQ(TrimRight(tmux.Row(30)), bottom);
  for (int r = 4; r <= 29; ++r) {
    const std::string row = tmux.Row(r);
    EXPECT_EQ(Columns(row, 2, 2), "│") << r;
    EXPECT_EQ(Columns(row, 38, 38), "│") << r;
    EXPECT_EQ(Columns(row, 79, 79), "│") << r;
  }
  const struct {
    int row, col;
    const char* text;
  } labels[] = {
      {4, 4, "Ladenpreis............."},  {8, 4, "Vertriebsstückkosten..."},
      {11, 4, "Var.Herstellstückkosten"}, {23, 4, "Sonstige Erlöse........"},
      {29, 4, "Deckungsbeitrag........"}, {4, 42, "Umsatz............."},
      {10, 40, "+ Sonstige Erlöse...."},  {29, 40, "  DB-Verkaufsauflage."},
  };
  for (const auto& l : labels) {
    const std::string text = l.text;
    int width = 0;
    for (unsigned char c : text) width += (c & 0xC0) != 0x80;
    EXPECT_EQ(Columns(tmux.Row(l.row), l.col, l.col + width - 1), text) << l.row;
  }
  EXPECT_EQ(TrimRight(tmux.Row(31)), "");
  EXPECT_EQ(Columns(tmux.Row(32), 1, 77),
            "   F1 = Hilfe   F2 = Titel    F3 = DB-Grafik    F4 = Rechnen    F5  = Sichern");
  EXPECT_EQ(Columns(tmux.Row(33), 1, 77),
            "   F6 = Laden   F7 = Grafik   F8 = Drucken      F9 = Stück-R    F10 = Ende   ");
  for (int r = 34; r <= 43; ++r) EXPECT_EQ(TrimRight(tmux.Row(r)), "") << r;

  // White on blue for the form, white on red (background 12 shown as 4) for the key bar.
  ExpectCellColours(tmux, 3, 2, 79, kWhite, kBlue);
  ExpectCellColours(tmux, 10, 40, 60, kWhite, kBlue);
  ExpectCellColours(tmux, 32, 4, 77, kWhite, kRed);
  ExpectCellColours(tmux, 33, 4, 77, kWhite, kRed);
  std::filesystem::remove_all(dir);
}

TEST(StartupE2e, TheFieldBeingEditedIsWhiteOnRedAndWhiteOnBlueAfterwards) {
  const auto dir = MakeWorkingFolder("edit");
  TmuxSession tmux(ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  tmux.Settle();
  ExpectCellColours(tmux, 4, 28, 36, kWhite, kRed);
  ExpectCellColours(tmux, 4, 27, 27, kWhite, kBlue);
  ExpectCellColours(tmux, 4, 37, 37, kWhite, kBlue);
  EXPECT_EQ(tmux.Format("#{cursor_y},#{cursor_x},#{cursor_flag}"), "3,27,1");

  tmux.Type("12");
  ASSERT_TRUE(tmux.WaitFor(" 12       ")) << tmux.Screen();
  EXPECT_EQ(Columns(tmux.Row(4), 28, 36), "12       ");
  ExpectCellColours(tmux, 4, 28, 36, kWhite, kRed);
  EXPECT_EQ(tmux.Format("#{cursor_y},#{cursor_x}"), "3,29");

  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("    12.00")) << tmux.Screen();
  tmux.Settle();
  EXPECT_EQ(Columns(tmux.Row(4), 28, 36), "    12.00");
  ExpectCellColours(tmux, 4, 28, 36, kWhite, kBlue);
  ExpectCellColours(tmux, 5, 28, 36, kWhite, kRed);
  EXPECT_EQ(tmux.Format("#{cursor_y},#{cursor_x}"), "4,27");
  std::filesystem::remove_all(dir);
}

TEST(StartupE2e, F10ThenEscEndsWithGoodbyeOnTheRestoredTerminal) {
  const auto dir = MakeWorkingFolder("goodbye");
  TmuxSession tmux(ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "1");
  tmux.Keys({"F10"});
  ASSERT_TRUE(tmux.WaitFor("Dateiname")) << tmux.Screen();
  tmux.Keys({"Escape"});
  ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();

  // The normal screen again, the goodbye left on it, the cursor visible, the keypad back in
  // normal mode.
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Format("#{cursor_flag}"), "1");
  EXPECT_EQ(tmux.Format("#{keypad_cursor_flag}"), "0");
  EXPECT_EQ(tmux.Row(1), "Auf Wiedersehen");
  EXPECT_EQ(TrimRight(tmux.Row(2)), "");
  // Esc in the save dialog saves nothing.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    ADD_FAILURE() << "unexpected file " << entry.path();
  }
  std::filesystem::remove_all(dir);
}

// Terminals without a second screen (no smcup/rmcup): what the program drew is cleared in the
// terminal's own colours, and the goodbye is left once, at the top left, the cursor below it.
TEST(StartupE2e, F10ThenEscOnATerminalWithoutASecondScreenLeavesTheGoodbyeOnce) {
  for (const char* term : {"linux", "ansi"}) {
    SCOPED_TRACE(term);
    const auto dir = MakeWorkingFolder("goodbye-plain");
    TmuxSession tmux("TERM=" + std::string(term) + " " + ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
    tmux.Keys({"F10"});
    ASSERT_TRUE(tmux.WaitFor("Dateiname")) << tmux.Screen();
    tmux.Keys({"Escape"});
    ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();

    const std::string screen = tmux.Screen();
    EXPECT_EQ(tmux.Row(1), "Auf Wiedersehen") << screen;
    const std::size_t first = screen.find("Auf Wiedersehen");
    EXPECT_EQ(screen.find("Auf Wiedersehen", first + 1), std::string::npos) << screen;
    for (int r = 2; r <= 43; ++r) EXPECT_EQ(TrimRight(tmux.Row(r)), "") << "row " << r;
    ExpectCellColours(tmux, 1, 1, 15, -1, -1);
    EXPECT_EQ(tmux.Format("#{cursor_y},#{cursor_x},#{cursor_flag}"), "1,0,1");
    std::filesystem::remove_all(dir);
  }
}

// The command that runs the program as a user who may not write dir: as is, for an ordinary
// user. As root that is "nobody" through setpriv, running a copy of the program in a folder
// everyone may read (the build folder may lie where nobody cannot reach, such as /root); empty
// when that cannot be arranged.
std::string UnprivilegedCommand(const std::filesystem::path& dir,
                                const std::filesystem::path& copyDir) {
  if (::geteuid() != 0) return ProgramPath().string();
  namespace fs = std::filesystem;
  const fs::path copy = copyDir / "zelvora";
  std::error_code error;
  fs::copy_file(ProgramPath(), copy, fs::copy_options::overwrite_existing, error);
  const fs::perms everyoneReadsAndRuns = fs::perms::owner_all | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read |
                                         fs::perms::others_exec;
  fs::permissions(copyDir, everyoneReadsAndRuns, error);
  fs::permissions(copy, everyoneReadsAndRuns, error);
  if (error) return "";
  const std::string setpriv = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
  const std::string probe = setpriv + "sh -c 'test -x " + copy.string() + " && ! test -w " +
                            dir.string() + "' >/dev/null 2>&1";
  if (std::system(probe.c_str()) != 0) return "";
  return setpriv + copy.string();
}

TEST(StartupE2e, WriteProtectedFolderShowsTheFatalRowsAndNoMainScreen) {
  const auto dir = MakeWorkingFolder("readonly");
  std::filesystem::permissions(
      dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
               std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
               std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  const auto copyDir = MakeWorkingFolder("program");
  const std::string command = UnprivilegedCommand(dir, copyDir);
  if (command.empty()) {
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(copyDir);
    GTEST_SKIP() << "cannot run the program as a user without write access to " << dir
                 << " (setpriv as nobody failed, or nobody cannot run " << ProgramPath() << ")";
  }
  TmuxSession tmux(command, dir);
  ASSERT_TRUE(tmux.WaitFor("Press any key to exit")) << tmux.Screen();
  EXPECT_EQ(tmux.Row(1), "Programmabbruch durch technischen Fehler");
  EXPECT_EQ(tmux.Row(2), std::string(40, '='));
  EXPECT_EQ(TrimRight(tmux.Row(3)), "");
  EXPECT_EQ(TrimRight(tmux.Row(4)), "Fehler-Nr. 70");
  EXPECT_EQ(tmux.Screen().find("F10 = Ende"), std::string::npos);
  EXPECT_NE(tmux.Screen().find("X2345678.ABC"), std::string::npos) << tmux.Screen();

  tmux.Keys({"Enter"});
  const int status = tmux.WaitForExit();
  EXPECT_GT(status, 0);
  // The rows stay on the normal screen.
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  EXPECT_EQ(tmux.Row(1), "Programmabbruch durch technischen Fehler");
  EXPECT_EQ(TrimRight(tmux.Row(4)), "Fehler-Nr. 70");
  // Below the rows, the line on standard error names the folder and says where to start; it is
  // wrapped at the window's edge, so blanks are left out of the comparison.
  const auto withoutBlanks = [](std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
  };
  EXPECT_NE(withoutBlanks(tmux.Screen())
                .find(withoutBlanks("zelvora: In den Ordner " + dir.string() +
                                    " darf nicht geschrieben werden; starten Sie ZELVORA in einem "
                                    "eigenen Ordner, zum Beispiel: mkdir -p ~/kalkulation && cd "
                                    "~/kalkulation && zelvora")),
            std::string::npos)
      << tmux.Screen();
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(copyDir);
}

}  // namespace
}  // namespace zelvora::testing
