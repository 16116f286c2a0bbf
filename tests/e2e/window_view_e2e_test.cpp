// Windows lower than the 33 rows the screens are written for, in the real program: the view that
// follows the cursor with the function-key rows pinned at the bottom, the graph drawn into the
// rows there are, and the end from the message of a window that is too small.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/tmux_session.h"

namespace zelvora::testing {
namespace {

namespace fs = std::filesystem;

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Cursor(const TmuxSession& tmux) {
  return tmux.Format("#{cursor_y},#{cursor_x}");
}

constexpr const char* kKeyBar1 =
    "   F1 = Hilfe   F2 = Titel    F3 = DB-Grafik    F4 = Rechnen    F5  = Sichern";
constexpr const char* kKeyBar2 =
    "   F6 = Laden   F7 = Grafik   F8 = Drucken      F9 = Stück-R    F10 = Ende";

// The key bar on the last two rows of a window of `rows` rows.
void ExpectKeyBarAtBottom(const TmuxSession& tmux, int rows) {
  EXPECT_EQ(TrimRight(tmux.Row(rows - 1)), kKeyBar1) << tmux.Screen();
  EXPECT_EQ(TrimRight(tmux.Row(rows)), kKeyBar2) << tmux.Screen();
}

TEST(WindowViewE2e, A24RowWindowFollowsTheCursorWithTheKeyBarPinned) {
  const auto dir = MakeWorkingFolder("view24");
  TmuxSession tmux(ProgramPath().string(), dir, 80, 24);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  tmux.Settle();
  // Rows 1-22 of the screen, rows below hidden (▼ in column 80), then rows 32 and 33.
  EXPECT_NE(tmux.Row(2).find("ZELVORA Version 1.0"), std::string::npos) << tmux.Screen();
  EXPECT_EQ(Columns(tmux.Row(4), 1, 26), " │ Ladenpreis.............");
  EXPECT_EQ(Columns(tmux.Row(22), 80, 80), "▼");
  EXPECT_EQ(Columns(tmux.Row(1), 80, 80), " ");
  ExpectKeyBarAtBottom(tmux, 24);
  EXPECT_EQ(Cursor(tmux), "3,27");

  // Down to the last input row (29): the view has scrolled to rows 9-30, the frame's bottom
  // line last, ▲ above, the cursor on window row 21; a value typed there shows on it.
  for (int i = 0; i < 25; ++i) tmux.Keys({"Down"});
  ASSERT_TRUE(WaitUntil([&] { return Cursor(tmux) == "20,27"; })) << Cursor(tmux);
  tmux.Type("12");
  ASSERT_TRUE(WaitUntil([&] {
    return Columns(tmux.Row(21), 1, 36).find("12") != std::string::npos;
  })) << tmux.Screen();
  EXPECT_EQ(Columns(tmux.Row(21), 1, 26), " │ Deckungsbeitrag........");
  EXPECT_EQ(Columns(tmux.Row(22), 1, 3), " └─");
  EXPECT_EQ(Columns(tmux.Row(1), 80, 80), "▲");
  EXPECT_EQ(Columns(tmux.Row(22), 80, 80), "▼");
  ExpectKeyBarAtBottom(tmux, 24);
  tmux.Keys({"Enter"});

  // Back up to the first row: the title is in view again.
  for (int i = 0; i < 25; ++i) tmux.Keys({"Up"});
  ASSERT_TRUE(WaitUntil([&] { return Cursor(tmux) == "3,27"; })) << Cursor(tmux) << "\n"
                                                                 << tmux.Screen();
  EXPECT_NE(tmux.Row(2).find("ZELVORA Version 1.0"), std::string::npos) << tmux.Screen();

  // The help: its 20 lines and the key bar.
  tmux.Keys({"F1"});
  ASSERT_TRUE(tmux.WaitFor("HILFE ZUR BUCHKALKULATION")) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor("23  Terminal, Tastatur, Befehlszeile")) << tmux.Screen();
  ExpectKeyBarAtBottom(tmux, 24);
  tmux.Keys({"Escape"});
  ASSERT_TRUE(WaitUntil([&] { return Cursor(tmux) == "3,27"; })) << Cursor(tmux);

  // The detail editor's line on row 32 stays at the bottom too.
  tmux.Keys({"Tab"});
  ASSERT_TRUE(tmux.WaitFor("HK-fix 1")) << tmux.Screen();
  EXPECT_NE(tmux.Row(23).find("Spalte wechseln"), std::string::npos) << tmux.Screen();
  tmux.Keys({"F10"});
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();

  // Grown to 33 rows: the screen from its top, no marks, as in a window of that size.
  tmux.Resize(80, 33);
  ASSERT_TRUE(WaitUntil([&] { return TrimRight(tmux.Row(33)) == kKeyBar2; })) << tmux.Screen();
  tmux.Settle();
  EXPECT_EQ(Columns(tmux.Row(3), 1, 3), " ┌─") << tmux.Screen();
  EXPECT_EQ(Columns(tmux.Row(30), 1, 3), " └─");
  for (int r = 1; r <= 33; ++r) EXPECT_EQ(Columns(tmux.Row(r), 80, 80), " ") << r;
  fs::remove_all(dir);
}

TEST(WindowViewE2e, TheGraphIsDrawnIntoTheRowsTheWindowHas) {
  const auto dir = MakeWorkingFolder("view-graph");
  fs::copy_file(SourceDir() / "data" / "TOMPRENA.DAT", dir / "TOMPRENA.DAT");
  TmuxSession tmux(ProgramPath().string(), dir, 80, 24);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  tmux.Keys({"F6"});
  ASSERT_TRUE(tmux.WaitFor("TOMPRENA.DAT")) << tmux.Screen();
  tmux.Keys({"F10"});
  ASSERT_TRUE(tmux.WaitFor("3000.00")) << tmux.Screen();
  tmux.Keys({"F7"});
  ASSERT_TRUE(tmux.WaitFor("Grafik anzeigen")) << tmux.Screen();
  tmux.Type("L");
  tmux.Keys({"Enter"});
  tmux.Type("G");
  tmux.Keys({"F10"});
  // The caption on the last row, the axis labels above it.
  ASSERT_TRUE(WaitUntil([&] {
    return tmux.Row(24).find("Ladenpreis-Grafik") != std::string::npos;
  })) << tmux.Screen();
  EXPECT_NE(tmux.Row(23).find("22.32"), std::string::npos) << tmux.Screen();
  // Beside the title, what boxes instead of blocks mean.
  EXPECT_EQ(Columns(tmux.Row(1), 57, 80), "Kästchen? Hilfe Seite 15") << tmux.Screen();
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  ExpectKeyBarAtBottom(tmux, 24);
  fs::remove_all(dir);
}

TEST(WindowViewE2e, TheTooSmallMessageEndsWithTheKeysItNames) {
  const struct Case {
    const char* key;  // tmux key name
    bool changed;     // a price stored before the window shrinks
  } cases[] = {{"F10", true}, {"Escape", true}, {"q", true}, {"C-c", true}, {"Escape", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.changed ? " changed" : " unchanged"));
    const auto dir = MakeWorkingFolder("small-end");
    TmuxSession tmux(ProgramPath().string(), dir, 80, 24);
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    if (c.changed) {
      tmux.Type("12");
      tmux.Keys({"Enter"});
      ASSERT_TRUE(tmux.WaitFor("12.00")) << tmux.Screen();
    }
    tmux.Resize(60, 20);
    ASSERT_TRUE(tmux.WaitFor("zu klein (60 × 20")) << tmux.Screen();
    ASSERT_TRUE(tmux.WaitFor("F10 oder Esc beendet")) << tmux.Screen();
    tmux.Keys({c.key});
    // Ended as a hang-up would: the calculation not saved is the emergency copy.
    EXPECT_EQ(tmux.WaitForExit(), 1) << tmux.Screen();
    EXPECT_EQ(fs::exists(dir / "ZELVORA.SAV"), c.changed);
    EXPECT_EQ(tmux.Screen().find("(ZELVORA*.SAV)") != std::string::npos, c.changed)
        << tmux.Screen();
    if (c.changed) {
      EXPECT_NE(ReadAll(dir / "ZELVORA.SAV").find("12"), std::string::npos);
    }
    fs::remove_all(dir);
  }
}

TEST(WindowViewE2e, ResizingAtAnyMomentKeepsWorking) {
  const auto dir = MakeWorkingFolder("view-resize");
  fs::copy_file(SourceDir() / "data" / "TOMPRENA.DAT", dir / "TOMPRENA.DAT");
  fs::copy_file(SourceDir() / "data" / "TOMPRENA.HLP", dir / "TOMPRENA.HLP");
  TmuxSession tmux(ProgramPath().string(), dir, 80, 43);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  // The help, through 24 rows, too small and 33 rows.
  tmux.Keys({"F1"});
  ASSERT_TRUE(tmux.WaitFor("HILFE ZUR BUCHKALKULATION")) << tmux.Screen();
  tmux.Resize(80, 24);
  ASSERT_TRUE(WaitUntil([&] { return TrimRight(tmux.Row(24)) == kKeyBar2; })) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor("HILFE ZUR BUCHKALKULATION")) << tmux.Screen();
  tmux.Resize(60, 20);
  ASSERT_TRUE(tmux.WaitFor("zu klein (60 × 20")) << tmux.Screen();
  tmux.Resize(80, 33);
  ASSERT_TRUE(WaitUntil([&] { return TrimRight(tmux.Row(33)) == kKeyBar2; })) << tmux.Screen();
  EXPECT_NE(tmux.Row(4).find("HILFE ZUR BUCHKALKULATION"), std::string::npos) << tmux.Screen();
  tmux.Keys({"Escape"});
  ASSERT_TRUE(WaitUntil([&] { return tmux.Format("#{cursor_y},#{cursor_x}") == "3,27"; }));

  // The block graph drawn anew for each size: its caption on the window's last row.
  tmux.Keys({"F6"});
  ASSERT_TRUE(tmux.WaitFor("TOMPRENA.DAT")) << tmux.Screen();
  tmux.Keys({"F10"});
  ASSERT_TRUE(tmux.WaitFor("3000.00")) << tmux.Screen();
  tmux.Keys({"F7"});
  ASSERT_TRUE(tmux.WaitFor("Grafik anzeigen")) << tmux.Screen();
  tmux.Type("L");
  tmux.Keys({"Enter"});
  tmux.Type("G");
  tmux.Keys({"F10"});
  ASSERT_TRUE(tmux.WaitFor("Ladenpreis-Grafik")) << tmux.Screen();
  for (const int rows : {24, 43, 28}) {
    SCOPED_TRACE(rows);
    tmux.Resize(80, rows);
    EXPECT_TRUE(WaitUntil([&] {
      return tmux.Row(rows).find("Ladenpreis-Grafik") != std::string::npos;
    })) << tmux.Screen();
  }
  tmux.Keys({"Escape"});
  ASSERT_TRUE(WaitUntil([&] { return TrimRight(tmux.Row(28)) == kKeyBar2; })) << tmux.Screen();
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zelvora::testing
