// Faults that used to end the program or lose the calculation, tried in the real terminal: a tiny
// price, a hang-up or a kill from outside with unsaved work, a mistyped name on F10, a working
// folder that is gone, and the help when only the installed copy is there.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>

#include "e2e/tmux_session.h"

namespace zelvora::testing {
namespace {

namespace fs = std::filesystem;

void Value(TmuxSession& tmux, const char* text) {
  tmux.Type(text);
  tmux.Keys({"Enter"});
}

bool Shows(const TmuxSession& tmux, const std::string& text) {
  return tmux.Screen().find(text) != std::string::npos;
}

TEST(NothingLostE2e, ATinyPriceDoesNotEndTheProgram) {
  const fs::path dir = MakeWorkingFolder("tiny");
  TmuxSession tmux(ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  Value(tmux, "1D-308");  // Ladenpreis
  Value(tmux, "1");       // Verkaufsauflage
  tmux.Keys({"Enter", "Enter"});
  Value(tmux, "1");  // Vertriebsstückkosten
  // The margins over a revenue of 1D-308 are beyond any number: 0.
  ASSERT_TRUE(tmux.WaitFor("= Deckungsbeitrag....           -1.000")) << tmux.Screen();
  EXPECT_TRUE(Shows(tmux, "* Deckungsspanne.%.            0.000")) << tmux.Screen();
  EXPECT_TRUE(Shows(tmux, "Vertriebsstückkosten...      1.00")) << tmux.Screen();
  EXPECT_TRUE(tmux.Running());
  // Reports and the per-copy view go on as well.
  tmux.Keys({"F9", "F8"});
  ASSERT_TRUE(tmux.WaitFor("Windows-Drucktextdatei TOMPRENA.TXT wurde angelegt!")) << tmux.Screen();
  tmux.Keys({"Enter", "F10"});
  ASSERT_TRUE(tmux.WaitFor("ESC=Abbruch")) << tmux.Screen();
  tmux.Keys({"Escape"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  fs::remove_all(dir);
}

TEST(NothingLostE2e, AHangUpKeepsTheUnsavedCalculationForTheNextStart) {
  const fs::path dir = MakeWorkingFolder("hangup");
  {
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    Value(tmux, "24.80");
    Value(tmux, "3000");
    tmux.Type("77");  // being typed when the line drops: this one may be lost
    ASSERT_TRUE(tmux.WaitFor("Verkaufsauflage........   3000.00")) << tmux.Screen();
    ASSERT_TRUE(WaitUntil([&] { return tmux.ProgramPid() > 0; }));
    ASSERT_EQ(::kill(tmux.ProgramPid(), SIGHUP), 0);
    EXPECT_EQ(tmux.WaitForExit(), 128 + SIGHUP);
    EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
  }
  ASSERT_TRUE(fs::is_regular_file(dir / "ZELVORA.SAV"));
  {
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("Ungesicherte Kalkulation gefunden - wiederherstellen (J/N)?"))
        << tmux.Screen();
    EXPECT_TRUE(Shows(tmux, "Ladenpreis.............      0.00")) << tmux.Screen();
    tmux.Type("J");
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    ASSERT_TRUE(tmux.WaitFor("Verkaufsauflage........   3000.00")) << tmux.Screen();
    EXPECT_TRUE(Shows(tmux, "Umsatz.............       74,400.000")) << tmux.Screen();
    // Restored is not saved: the copy stays until it is.
    EXPECT_TRUE(fs::is_regular_file(dir / "ZELVORA.SAV"));

    // Killed again after one more entry: the restored calculation with it is kept again.
    tmux.Keys({"M-t"});  // the field opens with 24.8 in it: cleared first
    Value(tmux, "25");
    ASSERT_TRUE(tmux.WaitFor("Ladenpreis.............     25.00")) << tmux.Screen();
    ASSERT_EQ(::kill(tmux.ProgramPid(), SIGTERM), 0);
    EXPECT_EQ(tmux.WaitForExit(), 128 + SIGTERM);
  }
  const std::string copy = ReadAll(dir / "ZELVORA.SAV");
  EXPECT_EQ(copy.substr(67, 6), " 25 \r\n") << copy;
  EXPECT_EQ(copy.substr(73, 8), " 3000 \r\n") << copy;
  {
    // N asks whether to throw it away, naming it; J there leaves the form empty and the copy goes.
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("wiederherstellen (J/N)?")) << tmux.Screen();
    tmux.Type("n");
    ASSERT_TRUE(tmux.WaitFor("Ungesicherte Kalkulation endgültig löschen (J/N)?")) << tmux.Screen();
    EXPECT_EQ(tmux.Row(33).substr(0, 19), "   ZELVORA.SAV vom ") << tmux.Screen();
    tmux.Type("j");
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    EXPECT_TRUE(Shows(tmux, "Verkaufsauflage........      0.00")) << tmux.Screen();
    EXPECT_FALSE(fs::exists(dir / "ZELVORA.SAV"));
    tmux.Keys({"F10", "Escape"});
    EXPECT_EQ(tmux.WaitForExit(), 0);
  }
  // Nothing unsaved at the end: nothing is kept.
  EXPECT_FALSE(fs::exists(dir / "ZELVORA.SAV"));
  fs::remove_all(dir);
}

TEST(NothingLostE2e, FTenWithAMistypedNameGoesBackToTheForm) {
  const fs::path dir = MakeWorkingFolder("f10-name");
  TmuxSession tmux(ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  Value(tmux, "24.80");
  tmux.Keys({"F10"});
  ASSERT_TRUE(tmux.WaitFor("ESC=Abbruch, Dateiname OHNE '.DAT':   TOMPRENA")) << tmux.Screen();
  tmux.Keys({"M-t"});
  tmux.Type("1buch");
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("Illegaler Dateiname")) << tmux.Screen();
  tmux.Keys({"Enter"});
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  EXPECT_TRUE(tmux.Running());
  EXPECT_TRUE(Shows(tmux, "Ladenpreis.............     24.80")) << tmux.Screen();
  EXPECT_TRUE(fs::is_empty(dir));
  fs::remove_all(dir);
}

// Esc in the dialog of F10 ends without saving; the changed calculation stays as the emergency
// copy, the goodbye screen says so, and the next start offers it.
TEST(NothingLostE2e, FTenAndEscKeepTheChangedCalculationForTheNextStart) {
  const fs::path dir = MakeWorkingFolder("f10-esc");
  {
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    Value(tmux, "24.80");
    tmux.Keys({"F10"});
    ASSERT_TRUE(tmux.WaitFor("ESC=Abbruch")) << tmux.Screen();
    tmux.Keys({"Escape"});
    EXPECT_EQ(tmux.WaitForExit(), 0);
    ASSERT_TRUE(tmux.WaitFor("Auf Wiedersehen")) << tmux.Screen();
    EXPECT_TRUE(Shows(tmux,
                      "Auf Wiedersehen\nUngesicherte Kalkulation bleibt in ZELVORA.SAV für "
                      "den nächsten Start\n"))
        << tmux.Screen();
  }
  ASSERT_TRUE(fs::is_regular_file(dir / "ZELVORA.SAV"));
  {
    // Restored, then F10 and Esc again: the copy stays (it was deleted).
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("wiederherstellen (J/N)?")) << tmux.Screen();
    tmux.Type("J");
    ASSERT_TRUE(tmux.WaitFor("Ladenpreis............. 24.8 ")) << tmux.Screen();  // being edited
    tmux.Keys({"F10"});
    ASSERT_TRUE(tmux.WaitFor("ESC=Abbruch")) << tmux.Screen();
    tmux.Keys({"Escape"});
    EXPECT_EQ(tmux.WaitForExit(), 0);
  }
  ASSERT_TRUE(fs::is_regular_file(dir / "ZELVORA.SAV"));
  EXPECT_EQ(ReadAll(dir / "ZELVORA.SAV").substr(67, 8), " 24.8 \r\n");
  {
    // Nothing changed: nothing is kept, the goodbye as before.
    TmuxSession tmux(ProgramPath().string(), dir);
    ASSERT_TRUE(tmux.WaitFor("wiederherstellen (J/N)?")) << tmux.Screen();
    tmux.Type("nj");
    ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
    tmux.Keys({"F10"});
    ASSERT_TRUE(tmux.WaitFor("ESC=Abbruch")) << tmux.Screen();
    tmux.Keys({"Escape"});
    EXPECT_EQ(tmux.WaitForExit(), 0);
    ASSERT_TRUE(tmux.WaitFor("Auf Wiedersehen")) << tmux.Screen();
    EXPECT_FALSE(Shows(tmux, "Ungesicherte")) << tmux.Screen();
  }
  EXPECT_TRUE(fs::is_empty(dir));
  fs::remove_all(dir);
}

TEST(NothingLostE2e, AWorkingFolderThatIsGoneIsPathNotFound) {
  const fs::path dir = MakeWorkingFolder("gone");
  // The folder is removed after the shell has gone into it, before the program starts.
  TmuxSession tmux("rmdir \"$PWD\" && " + ProgramPath().string(), dir);
  ASSERT_TRUE(tmux.WaitFor("Fehler-Nr. 76")) << tmux.Screen();
  EXPECT_TRUE(Shows(tmux, "Programmabbruch durch technischen Fehler")) << tmux.Screen();
  tmux.Keys({"Enter"});
  EXPECT_EQ(tmux.WaitForExit(), 1);
  EXPECT_FALSE(fs::exists(dir));
}

// Installed as bin/zelvora with share/zelvora/TOMPRENA.HLP beside it, read-only as a package
// leaves it: F1 in an empty folder shows that help.
TEST(NothingLostE2e, TheInstalledHelpServesAFolderWithoutOne) {
  const fs::path prefix = MakeWorkingFolder("prefix");
  const fs::path dir = MakeWorkingFolder("own-folder");
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share" / "zelvora");
  fs::copy_file(ProgramPath(), prefix / "bin" / "zelvora");
  const fs::path help = prefix / "share" / "zelvora" / "TOMPRENA.HLP";
  std::ofstream(help, std::ios::binary) << "Installierte Hilfe, erste Zeile\r\nzweite Zeile\r\n";
  ::chmod(help.c_str(), 0444);
  TmuxSession tmux((prefix / "bin" / "zelvora").string(), dir);
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();
  tmux.Keys({"F1"});
  ASSERT_TRUE(tmux.WaitFor("Installierte Hilfe, erste Zeile")) << tmux.Screen();
  EXPECT_TRUE(Shows(tmux, "zweite Zeile")) << tmux.Screen();
  tmux.Keys({"Escape"});
  ASSERT_TRUE(tmux.WaitFor("F10 = Ende")) << tmux.Screen();

  // A help file of the folder's own comes first.
  std::ofstream(dir / "TOMPRENA.HLP", std::ios::binary) << "Eigene Hilfe\r\n";
  tmux.Keys({"F1"});
  ASSERT_TRUE(tmux.WaitFor("Eigene Hilfe")) << tmux.Screen();
  EXPECT_FALSE(Shows(tmux, "Installierte Hilfe")) << tmux.Screen();
  tmux.Keys({"Escape", "F10", "Escape"});
  EXPECT_EQ(tmux.WaitForExit(), 0);
  fs::remove_all(prefix);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zelvora::testing
