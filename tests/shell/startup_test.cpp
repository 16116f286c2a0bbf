#include "shell/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "base/cp437.h"
#include "console/virtual_console.h"
#include "form/app.h"
#include "support/temp_dir.h"

namespace zelvora {
namespace {

using testing::TempDir;

constexpr int kWhiteOnBlue = 0x1F;
constexpr int kWhiteOnRed = 0x4F;
constexpr int kKeyBar = 0xCF;  // white on 12, shown as white on red

TEST(Startup, DrawsTheMainScreen) {
  TempDir dir;
  VirtualConsole con;
  App app(con, dir.path());
  // The empty script ends the run in the first field edit.
  EXPECT_EQ(RunProgram(app), 3);
  const TextScreen& s = con.Screen();
  ASSERT_EQ(s.Rows(), 43);

  // Row 2: banner from column 4, the clock at 70, the graph setting digit at 79.
  EXPECT_EQ(ToUtf8(s.RowBytes(2)),
            "   ZELVORA Version 1.0 - Kalkulation eines Buchtitels für Verlage    10:30:00 1 ");
  EXPECT_EQ(ProgramBanner().size(), 62u);

  // Rows 3 to 33 as the user sees them; row 4's value field is being edited.
  const char* expected =
      " ┌───────────────────────────────────┬────────────────────────────────────────┐ \n"
      " │ Ladenpreis.............           │   Umsatz.............            0.000 │ \n"
      " │ Verkaufsauflage........      0.00 │ - Vertriebskosten....            0.000 │ \n"
      " │ Freiexemplare..........      0.00 │ - Werbekosten........            0.000 │ \n"
      " │ Rabattsatz.............      0.00 │ - Herstellungskosten.            0.000 │ \n"
      " │ Vertriebsstückkosten...      0.00 │ - Honorarkosten......            0.000 │ \n"
      " │ Fester Werbeetat.......      0.00 │ - Sonstige Kosten....            0.000 │ \n"
      " │ Fixe Herstellkosten....      0.00 │ + Sonstige Erlöse....            0.000 │ \n"
      " │ Var.Herstellstückkosten      0.00 │ = Deckungsbeitrag....            0.000 │ \n"
      " │ Honorarsatz/Lp.........      0.00 │   * Deckungsspanne.%.            0.000 │ \n"
      " │ Honorarsatz/Nlp........      0.00 │ - Gemeinkosten.......            0.000 │ \n"
      " │ Honorarsatz/Np.........      0.00 │ = Gewinn.............            0.000 │ \n"
      " │ Honorarstückkosten.....      0.00 │   * Gewinnspanne...%.            0.000 │ \n"
      " │ Honorarpauschale.......      0.00 │   Investitionskosten.            0.000 │ \n"
      " │ Honorarsatz/Lp  (anr.).      0.00 │   Absatzhon.  (anr.).            0.000 │ \n"
      " │ Honorarsatz/Nlp (anr.).      0.00 │   Druckauflage.......            0.000 │ \n"
      " │ Honorarsatz/Np  (anr.).      0.00 │   Multiplikator......            0.000 │ \n"
      " │ Honorarstückko. (anr.).      0.00 │ * DS-Ladenpreis......            0.000 │ \n"
      " │ Honorargarantie (anr.).      0.00 │   DS-Verkaufsauflage.            0.000 │ \n"
      " │ Sonstige Kosten........      0.00 │ * Mindest-Lp  I......            0.000 │ \n"
      " │ Sonstige Erlöse........      0.00 │   Mindest-Lp II......            0.000 │ \n"
      " │ Mehrwertsteuersatz.....      0.00 │ * Deckungsauflage  I.            0.000 │ \n"
      " │ Vertriebskostensatz/Np.      0.00 │   Deckungsauflage II.            0.000 │ \n"
      " │ Werbekostensatz/Np.....      0.00 │ * Verkaufsauflage  I.            0.000 │ \n"
      " │ Gemeinkostensatz/Np....      0.00 │   Verkaufsauflage II.            0.000 │ \n"
      " │ Gewinnsatz/Np..........      0.00 │ * DB-Ladenpreis......            0.000 │ \n"
      " │ Deckungsbeitrag........      0.00 │   DB-Verkaufsauflage.            0.000 │ \n"
      " └───────────────────────────────────┴────────────────────────────────────────┘ \n"
      "                                                                                \n"
      "   F1 = Hilfe   F2 = Titel    F3 = DB-Grafik    F4 = Rechnen    F5  = Sichern   \n"
      "   F6 = Laden   F7 = Grafik   F8 = Drucken      F9 = Stück-R    F10 = Ende      ";
  EXPECT_EQ(s.Region(3, 33), expected);
  for (int r = 34; r <= 43; ++r) EXPECT_EQ(s.RowBytes(r), std::string(80, ' ')) << r;
  EXPECT_EQ(s.RowBytes(1), std::string(80, ' '));
  EXPECT_EQ(s.RowBytes(31), std::string(80, ' '));

  // Colours: the form white on blue, the key bar on KeyBarBg, the field being edited white on red.
  EXPECT_EQ(s.AttrAt(3, 2), kWhiteOnBlue);
  EXPECT_EQ(s.AttrAt(10, 40), kWhiteOnBlue);
  EXPECT_EQ(s.AttrAt(5, 36), kWhiteOnBlue);
  for (int c = 28; c <= 36; ++c) EXPECT_EQ(s.AttrAt(4, c), kWhiteOnRed) << c;
  for (int c = 4; c <= 77; ++c) {
    EXPECT_EQ(s.AttrAt(32, c), kKeyBar) << c;
    EXPECT_EQ(s.AttrAt(33, c), kKeyBar) << c;
  }
  EXPECT_EQ(s.AttrAt(32, 3), kWhiteOnBlue);
  EXPECT_EQ(s.AttrAt(33, 78), kWhiteOnBlue);
  // The cursor waits in the first value field.
  EXPECT_EQ(s.CursorRow(), 4);
  EXPECT_EQ(s.CursorCol(), 28);
  EXPECT_TRUE(s.CursorVisible());
  // The scratch file of the write test is gone again.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "X2345678.ABC"));
}

TEST(Startup, WithoutGraphicsShowsTheMessageAndEndsAfterOneKey) {
  TempDir dir;
  VirtualConsole con;
  con.SetGraphicsAvailable(false);
  con.Keys({kEnter, kEnter});
  App app(con, dir.path());
  EXPECT_EQ(RunProgram(app), 1);
  EXPECT_EQ(con.KeysLeft(), 1u);
  EXPECT_EQ(con.Screen().Rows(), 25);
  EXPECT_EQ(ToUtf8(con.Screen().RowBytes(1, 1, 34)), "ZELVORA-Version NUR für VGA-Grafik");
  EXPECT_EQ(con.Screen().CursorRow(), 2);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(Startup, AnUnwritableFolderEndsThroughTheFatalErrorHandler) {
  VirtualConsole con;
  con.Keys({kEnter});
  App app(con, "/nonexistent-zelvora-folder");
  EXPECT_EQ(RunProgram(app), 1);
  const TextScreen& s = con.Screen();
  EXPECT_EQ(s.Rows(), 25);
  EXPECT_EQ(s.RowBytes(1, 1, 40), "Programmabbruch durch technischen Fehler");
  EXPECT_EQ(s.RowBytes(2, 1, 41), std::string(40, '=') + " ");
  EXPECT_EQ(s.RowBytes(3), std::string(80, ' '));
  EXPECT_EQ(s.RowBytes(4, 1, 15), "Fehler-Nr. 76  ");
  EXPECT_EQ(con.KeysLeft(), 0u);
}

// A working folder that could not be found at all (getcwd failed) reaches the handler too.
TEST(Startup, NoWorkingFolderIsPathNotFound) {
  VirtualConsole con;
  con.Keys({kEnter});
  App app(con, std::filesystem::path());
  EXPECT_EQ(RunProgram(app), 1);
  EXPECT_EQ(con.Screen().RowBytes(4, 1, 15), "Fehler-Nr. 76  ");
}

// What a killed run may have left at the scratch file's name: a plain file or a link is removed
// (never the file a link leads to); a folder or a pipe is reported, not waited on or emptied.
TEST(Startup, WhatLiesAtTheScratchFileNameIsRemovedOrReported) {
  namespace fs = std::filesystem;
  TempDir outside;
  std::ofstream(outside.path() / "mine", std::ios::binary) << "outside\n";
  for (const char* kind : {"file", "link", "folder", "pipe"}) {
    SCOPED_TRACE(kind);
    TempDir dir;
    const fs::path scratch = dir.path() / "X2345678.ABC";
    const std::string k = kind;
    if (k == "file") {
      std::ofstream(scratch, std::ios::binary) << "left behind";
    } else if (k == "link") {
      fs::create_symlink(outside.path() / "mine", scratch);
    } else if (k == "folder") {
      fs::create_directory(scratch);
    } else {
      ASSERT_EQ(::mkfifo(scratch.c_str(), 0644), 0);
    }
    VirtualConsole con;
    con.Keys({kEnter});
    App app(con, dir.path());
    const int status = RunProgram(app);
    if (k == "file" || k == "link") {
      EXPECT_EQ(status, 3);  // the form ran until the script ran dry
      EXPECT_TRUE(fs::is_empty(dir.path()));
    } else {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(con.Screen().RowBytes(4, 1, 15), "Fehler-Nr. 75  ");
      EXPECT_TRUE(fs::exists(fs::symlink_status(scratch)));
    }
  }
  std::ifstream in(outside.path() / "mine", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "outside\n");
}

// Hidden temporary files of saves that were killed before their rename are removed at start;
// other hidden files and a temporary file newer than the start stay.
// Only the program's own temporary files go, once their writer has ended and they are old
// enough; files of the user's that look alike stay.
TEST(Startup, StaleTemporaryFilesOfKilledSavesAreRemoved) {
  namespace fs = std::filesystem;
  TempDir dir;
  const std::string running = std::to_string(::getpid());
  const fs::path stale = dir.path() / ".ABC.DAT.~zelvora-999999999-x7Yz09";
  const fs::path fresh = dir.path() / ".NEU.DAT.~zelvora-999999999-a1B2c3";
  const fs::path writing = dir.path() / (".ABC.DAT.~zelvora-" + running + "-x7Yz09");
  const fs::path users = dir.path() / ".ABC.DAT.x7Yz09";
  for (const fs::path& p : {stale, fresh, writing, users})
    std::ofstream(p, std::ios::binary) << "x";
  const auto now = fs::file_time_type::clock::now();
  for (const fs::path& p : {stale, writing, users})
    fs::last_write_time(p, now - std::chrono::hours(1));
  fs::last_write_time(fresh, now - std::chrono::minutes(2));
  VirtualConsole con;
  App app(con, dir.path());
  EXPECT_EQ(RunProgram(app), 3);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_TRUE(fs::exists(writing));
  EXPECT_TRUE(fs::exists(users));
}

TEST(Startup, F10ThenEscSavesNothingAndSaysGoodbye) {
  TempDir dir;
  VirtualConsole con;
  con.Keys({kF10, kEsc});
  App app(con, dir.path());
  EXPECT_EQ(RunProgram(app), 0);
  const TextScreen& s = con.Screen();
  EXPECT_EQ(s.Rows(), 25);
  EXPECT_EQ(s.RowBytes(1, 1, 16), "Auf Wiedersehen ");
  EXPECT_EQ(s.CursorRow(), 2);
  EXPECT_EQ(s.CursorCol(), 1);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace zelvora
