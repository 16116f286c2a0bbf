// The terminal backend with the real program in tmux: keys, window size, signals, 8 colours,
// control bytes from data, keys typed during start-up, and a run without a terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "e2e/tmux_session.h"

namespace zelvora::testing {
namespace {

using namespace std::chrono_literals;

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The value field of the first input row (row 4, columns 28-36).
std::string FirstField(const TmuxSession& tmux) {
  return Columns(tmux.Row(4), 28, 36);
}

bool ProcessGone(int pid) {
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

TEST(TerminalE2e, EditingKeysReachTheLineEditor) {
  const auto dir = MakeWorkingFolder("keys");
  TmuxSession tmux(ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  tmux.Settle();
  const std::string original = FirstField(tmux);

  struct Step {
    std::vector<std::string> keys;  // tmux key names
    std::string text;               // typed literally after the keys
    std::string field;              // the field afterwards ("" for the text at the start)
  };
  const Step steps[] = {
      {{}, "12345", "12345    "},
      {{"Home", "DC"}, "", "2345     "},            // Home, Del
      {{"End", "BSpace"}, "", "234      "},         // End, Backspace as DEL (^?)
      {{"C-h"}, "", "23       "},                   // Backspace as ^H
      {{"Home", "Right", "IC"}, "9", "293      "},  // Right, Ins, typed in insert mode
      {{"M-t"}, "", "29       "},                   // Alt-T: blank to the end
      // Still inserting; a Latin-1 letter is Alt and a character to a value field (ü is Alt-|,
      // no key), so only the 7 lands.
      {{"Left", "Left"}, "ü7", "729      "},
      {{"M-r"}, "", ""},  // Alt-R: the text of the call again
      {{}, "€", ""},      // missing in code page 437: dropped
  };
  for (const Step& step : steps) {
    if (!step.keys.empty()) tmux.Keys(step.keys);
    if (!step.text.empty()) tmux.Type(step.text);
    const std::string want = step.field.empty() ? original : step.field;
    EXPECT_TRUE(WaitUntil([&] { return FirstField(tmux) == want; }))
        << "after " << ::testing::PrintToString(step.keys) << " " << step.text << ": ["
        << FirstField(tmux) << "]";
  }

  // Ending keys: Down and Up move between rows, PgUp raises the graph setting at (2, 79).
  tmux.Keys({"Down"});
  EXPECT_TRUE(WaitUntil([&] { return tmux.Format("#{cursor_y},#{cursor_x}") == "4,27"; }));
  tmux.Keys({"Up"});
  EXPECT_TRUE(WaitUntil([&] { return tmux.Format("#{cursor_y},#{cursor_x}") == "3,27"; }));
  tmux.Keys({"PageUp"});
  EXPECT_TRUE(WaitUntil([&] { return Columns(tmux.Row(2), 79, 79) == "2"; })) << tmux.Row(2);
  tmux.Keys({"PageDown"});
  EXPECT_TRUE(WaitUntil([&] { return Columns(tmux.Row(2), 79, 79) == "1"; })) << tmux.Row(2);

  // F2 and Alt-2 both edit the title line (cursor on row 2, column 4); Esc leaves it.
  for (const char* f2 : {"F2", "M-2"}) {
    tmux.Keys({f2});
    EXPECT_TRUE(WaitUntil([&] { return tmux.Format("#{cursor_y},#{cursor_x}") == "1,3"; }))
        << f2 << ": " << tmux.Format("#{cursor_y},#{cursor_x}");
    tmux.Keys({"Escape"});
    EXPECT_TRUE(WaitUntil([&] { return tmux.Format("#{cursor_y}") == "3"; })) << f2;
  }

  // Alt-0 is F10: the save dialog.
  tmux.Keys({"M-0"});
  EXPECT_TRUE(tmux.WaitFor("Dateiname")) << tmux.Screen();
  tmux.Keys({"Escape"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  std::filesystem::remove_all(dir);
}

TEST(TerminalE2e, ASmallWindowShowsAMessageUntilItGrows) {
  const auto dir = MakeWorkingFolder("small");
  TmuxSession tmux(ProgramPath().string(), dir, 80, 23);
  ASSERT_TRUE(tmux.WaitFor("zu klein")) << tmux.Screen();
  EXPECT_EQ(TrimRight(tmux.Row(1)), "Das Fenster ist zu klein (80 × 23 Zeichen).");
  EXPECT_EQ(TrimRight(tmux.Row(2)), "ZELVORA braucht mindestens 80 × 24 Zeichen.");
  EXPECT_EQ(TrimRight(tmux.Row(3)), "Bitte das Fenster vergrößern.");
  EXPECT_EQ(TrimRight(tmux.Row(4)),
            "F10 oder Esc beendet ZELVORA; was nicht gesichert ist, bleibt als Notsicherung.");
  // Keys typed meanwhile are dropped: read by the program (none left in the terminal's input)
  // before the window grows.
  const long long read = tmux.ProgramBytesRead();
  ASSERT_GE(read, 0);
  tmux.Type("77");
  ASSERT_TRUE(WaitUntil(
      [&] { return tmux.ProgramBytesRead() >= read + 2 && tmux.UnreadInput() == 0; }, 10s));

  tmux.Resize(80, 43);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  tmux.Settle();
  EXPECT_EQ(TrimRight(FirstField(tmux)), "");
  EXPECT_EQ(tmux.Screen().find("zu klein"), std::string::npos);
  const std::string whole = tmux.Screen();

  // Too narrow, then back: the same screen again, drawn in full.
  tmux.Resize(79, 43);
  ASSERT_TRUE(tmux.WaitFor("zu klein (79 × 43")) << tmux.Screen();
  tmux.Resize(80, 33);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  tmux.Resize(80, 43);
  EXPECT_TRUE(WaitUntil([&] { return tmux.Screen() == whole; })) << tmux.Screen();

  // A larger window keeps the screen at the top left, the rest blank.
  tmux.Resize(100, 50);
  EXPECT_TRUE(
      WaitUntil([&] { return tmux.Format("#{window_width},#{window_height}") == "100,50"; }));
  tmux.Settle();
  std::istringstream rows(whole);
  std::string want;
  for (int r = 1; r <= 50; ++r) {
    if (!std::getline(rows, want)) want.clear();
    const std::string row = tmux.Row(r);
    EXPECT_EQ(TrimRight(Columns(row, 1, 80)), TrimRight(want)) << r;
    EXPECT_EQ(TrimRight(Columns(row, 81, 100)), "") << r;
  }
  std::filesystem::remove_all(dir);
}

TEST(TerminalE2e, SignalsRestoreTheTerminalAndLeaveNoProcess) {
  const struct {
    const char* name;
    int signal;  // sent with kill
  } cases[] = {{"SIGHUP", SIGHUP}, {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = MakeWorkingFolder("signal");
    // The pane's shell outlives a SIGINT (a trap, not an ignored signal, which the program would
    // inherit), as an interactive shell would.
    TmuxSession tmux("trap true INT; " + ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    tmux.Type("5");
    tmux.Keys({"IC"});  // block cursor, so that the shape has something to restore
    ASSERT_TRUE(WaitUntil([&] { return tmux.ProgramPid() > 0; }));
    const int pid = tmux.ProgramPid();
    EXPECT_EQ(tmux.Format("#{alternate_on}"), "1");
    ASSERT_EQ(::kill(pid, c.signal), 0);
    const int status = tmux.WaitForExit();
    EXPECT_EQ(status, 128 + c.signal);
    EXPECT_TRUE(WaitUntil([&] { return ProcessGone(pid); })) << "process " << pid << " left";
    EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
    EXPECT_EQ(tmux.Format("#{cursor_flag}"), "1");
    EXPECT_EQ(tmux.Format("#{keypad_cursor_flag}"), "0");
    EXPECT_EQ(tmux.Screen().find("F10 = Ende"), std::string::npos);
    std::filesystem::remove_all(dir);
  }
}

TEST(TerminalE2e, EightColourTerminalUsesBoldForBrightColours) {
  const auto dir = MakeWorkingFolder("eight");
  TmuxSession tmux("TERM=xterm-color " + ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  tmux.Settle();
  const std::vector<CellColour> row4 = tmux.RowColours(4);
  ASSERT_GE(row4.size(), 40u);
  // Labels: white (bold light grey) on blue; the field: bold light grey on red.
  EXPECT_EQ(row4[4], (CellColour{7, 4, true}));
  EXPECT_EQ(row4[27], (CellColour{7, 1, true}));
  EXPECT_EQ(row4[35], (CellColour{7, 1, true}));
  const std::vector<CellColour> row32 = tmux.RowColours(32);
  ASSERT_GE(row32.size(), 10u);
  EXPECT_EQ(row32[5], (CellColour{7, 1, true}));
  std::filesystem::remove_all(dir);
}

// The form's colours where TERM and COLORTERM name them: white text on blue, the field being
// edited white on red, the help text yellow on blue.
TEST(TerminalE2e, EachTerminalKindGetsThePcColoursItCanShow) {
  struct Case {
    const char* environment;
    int white, blue, red, yellow;
  };
  constexpr int kRgb = kTrueColour;
  const Case cases[] = {
      // A plain xterm has the 16 colours, though its description names 8: no bold.
      {"TERM=xterm", 15, 4, 1, 11},
      {"TERM=xterm-256color", 231, 19, 124, 227},
      {"TERM=xterm-direct", kRgb | 0xFFFFFF, kRgb | 0x0001AA, kRgb | 0xAA0000, kRgb | 0xFFFF55},
      {"TERM=xterm-256color COLORTERM=truecolor", kRgb | 0xFFFFFF, kRgb | 0x0001AA, kRgb | 0xAA0000,
       kRgb | 0xFFFF55},
      // Without a direct-colour description (screen-direct): the 256-colour table.
      {"TERM=screen-256color COLORTERM=truecolor", 231, 19, 124, 227},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment);
    const auto dir = MakeWorkingFolder("colours");
    std::ofstream(dir / "TOMPRENA.HLP", std::ios::binary) << "Gelber Hilfetext\r\n";
    TmuxSession tmux("COLORTERM= " + std::string(c.environment) + " " + ProgramPath().string(),
                     dir);
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    tmux.Settle();
    const std::vector<CellColour> row4 = tmux.RowColours(4);
    ASSERT_GE(row4.size(), 40u);
    EXPECT_EQ(row4[4], (CellColour{c.white, c.blue, false}));  // label
    EXPECT_EQ(row4[27], (CellColour{c.white, c.red, false}));  // field being edited
    tmux.Keys({"F1"});
    ASSERT_TRUE(tmux.WaitFor("Gelber Hilfetext")) << tmux.Screen();
    tmux.Settle();
    const std::vector<CellColour> help = tmux.RowColours(4);
    ASSERT_GE(help.size(), 10u);
    EXPECT_EQ(help[4], (CellColour{c.yellow, c.blue, false}));
    tmux.Keys({"Escape"});
    std::filesystem::remove_all(dir);
  }
}

// The example calculation with a title line of 65 bytes that holds control bytes.
void WriteCalculationWithControlTitle(const std::filesystem::path& dir) {
  std::ifstream in(SourceDir() / "data" / "TOMPRENA.DAT", std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  std::string title = std::string(
      "\x1b[2J\x1b]2;pwned\x07\x9b"
      "31mBOSE\x08\x7f");
  title.resize(65, ' ');
  text.replace(0, text.find("\r\n"), title);
  std::ofstream out(dir / "EVIL.DAT", std::ios::binary);
  out << text;
}

TEST(TerminalE2e, ControlBytesInDataShowAsTheirGlyphs) {
  const auto dir = MakeWorkingFolder("control");
  WriteCalculationWithControlTitle(dir);
  TmuxSession tmux(ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  const std::string title = tmux.Format("#{pane_title}");
  tmux.Keys({"F6"});
  ASSERT_TRUE(tmux.WaitFor("Titel mit Pfeil")) << tmux.Screen();
  tmux.Keys({"F10"});
  ASSERT_TRUE(tmux.WaitFor("BOSE")) << tmux.Screen();
  tmux.Settle();
  EXPECT_EQ(Columns(tmux.Row(2), 4, 28), "←[2J←]2;pwned•¢31mBOSE◘⌂ ");
  // Nothing acted: the frame is still there, the window title unchanged, no colour switched.
  EXPECT_EQ(Columns(tmux.Row(3), 2, 2), "┌");
  EXPECT_EQ(tmux.Format("#{pane_title}"), title);
  const std::vector<CellColour> row2 = tmux.RowColours(2);
  ASSERT_GE(row2.size(), 30u);
  for (int c = 3; c < 27; ++c) EXPECT_EQ(row2[static_cast<std::size_t>(c)].bg, kShownOfPc[1]) << c;
  std::filesystem::remove_all(dir);
}

TEST(TerminalE2e, KeysTypedDuringStartUpAreKept) {
  const auto dir = MakeWorkingFolder("typeahead");
  // Typed while the shell still sleeps: the keys wait in the terminal's input when the program
  // starts and asks the terminal what it can show.
  TmuxSession tmux("sleep 1; " + ProgramPath().string(), dir);
  tmux.Type("42");
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  EXPECT_TRUE(WaitUntil([&] { return FirstField(tmux) == "42       "; }))
      << "[" << FirstField(tmux) << "]";
  std::filesystem::remove_all(dir);
}

// The screen without the clock (row 2, columns 70-77), which may tick between two looks.
std::string WithoutClock(const std::string& screen) {
  std::istringstream rows(screen);
  std::string row, out;
  for (int r = 1; std::getline(rows, row); ++r) {
    if (r == 2) row = Columns(row, 1, 69) + Columns(row, 78, 80);
    out += row + "\n";
  }
  return out;
}

bool HasBlockCharacters(const std::string& row) {
  for (const char* glyph : {"▀", "▄", "▌", "▐", "█", "░", "▘", "▝", "▖", "▗", "▙", "▟", "▛", "▜"}) {
    if (row.find(glyph) != std::string::npos) return true;
  }
  return false;
}

TEST(TerminalE2e, AGraphInBlockCharactersCoversTheWindowAndTheFormComesBackIntact) {
  const auto dir = MakeWorkingFolder("graph");
  std::filesystem::copy_file(SourceDir() / "data" / "TOMPRENA.DAT", dir / "TOMPRENA.DAT");
  TmuxSession tmux(ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  tmux.Keys({"F6"});
  ASSERT_TRUE(tmux.WaitFor("Titel mit Pfeil")) << tmux.Screen();
  tmux.Keys({"F10"});
  ASSERT_TRUE(tmux.WaitFor("Beispiel")) << tmux.Screen();
  tmux.Settle();
  const std::string before = WithoutClock(tmux.Screen());
  const std::string cursorBefore = tmux.Format("#{cursor_y},#{cursor_x},#{cursor_flag}");

  tmux.Keys({"F7"});
  ASSERT_TRUE(tmux.WaitFor("L(adenpreis)")) << tmux.Screen();
  tmux.Type("L");
  tmux.Keys({"Enter"});
  tmux.Type("G");
  tmux.Keys({"F10"});
  ASSERT_TRUE(WaitUntil([&] { return tmux.Screen().find("F10 = Ende") == std::string::npos; }));
  tmux.Settle();
  // The page is stretched over all 43 rows and 80 columns: the box around it reaches the edges,
  // the title stands as text in the top row and the caption in the bottom row.
  int rowsWithBlocks = 0;
  for (int r = 2; r <= 42; ++r) rowsWithBlocks += HasBlockCharacters(tmux.Row(r)) ? 1 : 0;
  EXPECT_EQ(rowsWithBlocks, 41) << tmux.Screen();
  EXPECT_NE(tmux.Row(1).find("Beispiel"), std::string::npos) << tmux.Screen();
  EXPECT_NE(tmux.Row(43).find("Ladenpreis-Grafik"), std::string::npos) << tmux.Screen();
  EXPECT_NE(TrimRight(Columns(tmux.Row(20), 80, 80)), "") << tmux.Screen();
  EXPECT_EQ(tmux.Format("#{cursor_flag}"), "0");

  // A larger window: the page is drawn again over all of it.
  tmux.Resize(100, 50);
  EXPECT_TRUE(WaitUntil([&] { return HasBlockCharacters(Columns(tmux.Row(49), 1, 100)); }))
      << tmux.Screen();
  EXPECT_TRUE(WaitUntil([&] {
    return tmux.Row(50).find("Ladenpreis-Grafik") != std::string::npos;
  })) << tmux.Screen();
  EXPECT_TRUE(WaitUntil([&] { return TrimRight(Columns(tmux.Row(25), 95, 100)) != ""; }))
      << tmux.Screen();
  tmux.Resize(80, 43);

  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  tmux.Settle();
  EXPECT_EQ(WithoutClock(tmux.Screen()), before);
  EXPECT_EQ(tmux.Format("#{cursor_y},#{cursor_x},#{cursor_flag}"), cursorBefore);
  std::filesystem::remove_all(dir);
}

TEST(TerminalE2e, ATerminalWithoutColoursGetsTheMessageAndOneKey) {
  struct Case {
    const char* environment;
    const char* why;  // the line on standard error, after the restored terminal
  };
  const Case cases[] = {
      {"TERM=vt100",
       "zelvora: TERM=vt100 ist kein Terminal mit Farben (oder terminfo kennt es "
       "nicht); es geht mit TERM=xterm-256color, tmux-256color, screen-256color "
       "oder linux."},
      {"-u TERM",
       "zelvora: TERM ist nicht gesetzt; es geht mit TERM=xterm-256color, "
       "tmux-256color, screen-256color oder linux."},
      // A name with control characters is written with them escaped.
      {"TERM=\"$(printf 'vt\\033]2;pwned\\007\\r')\"",
       "zelvora: TERM=vt\\x1b]2;pwned\\x07\\r ist kein Terminal mit Farben (oder terminfo "
       "kennt es nicht); es geht mit TERM=xterm-256color, tmux-256color, screen-256color "
       "oder linux."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.environment);
    const auto dir = MakeWorkingFolder("mono");
    const auto errDir = MakeWorkingFolder("mono-err");
    TmuxSession tmux("env " + std::string(c.environment) + " LANG=de_DE.UTF-8 " +
                         ProgramPath().string() + " 2>" + (errDir / "err.txt").string(),
                     dir);
    ASSERT_TRUE(tmux.WaitFor("ZELVORA-Version NUR für VGA-Grafik")) << tmux.Screen();
    EXPECT_EQ(tmux.Row(1).rfind("ZELVORA-Version NUR für VGA-Grafik"), 0u) << tmux.Row(1);
    EXPECT_TRUE(tmux.Running());
    tmux.Keys({"x"});
    EXPECT_EQ(tmux.WaitForExit(), 1);
    // The message stays in the terminal after the end.
    EXPECT_NE(tmux.Screen().find("ZELVORA-Version NUR für VGA-Grafik"), std::string::npos);
    EXPECT_EQ(ReadAll(errDir / "err.txt"), std::string(c.why) + "\n");
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(errDir);
  }
}

TEST(TerminalE2e, WithoutATerminalTheMessageGoesToStandardOutput) {
  const auto dir = MakeWorkingFolder("notty");
  const std::string command = "cd '" + dir.string() + "' && '" + ProgramPath().string() +
                              "' < /dev/null > out.txt 2> err.txt";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  std::ifstream out(dir / "out.txt", std::ios::binary);
  std::stringstream text;
  text << out.rdbuf();
  EXPECT_EQ(text.str(), "ZELVORA-Version NUR für VGA-Grafik\n");
  // Nothing else was written: no scratch file, no calculation.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name != "out.txt" && name != "err.txt") ADD_FAILURE() << "unexpected file " << name;
    ++files;
  }
  EXPECT_EQ(files, 2);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zelvora::testing
