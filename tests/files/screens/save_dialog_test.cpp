/*
 * Types names into the save dialog on a virtual console and checks the files written, the
 * remembered name and the message row. SaveCalculation asks for a name through FileNameDialog,
 * rejects illegal names, writes the file and puts the key bar back. An error message takes one
 * more key, so a script with one Enter stops at the message by ProgramEnded, while a second key
 * lets the call return false. The app keeps the last saved name, which links one save to the next
 * within a scene.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "files/calc_file_io.h"
#include "files/files_scene.h"
#include "files/screens/internal/file_name_dialog.h"
#include "files/screens/save_load.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;
using testing::FilesScene;
using testing::kKeyBarRow1;
using testing::kKeyBarRow2;
using testing::kWhiteOnBlue;
using testing::kWhiteOnRed;
using testing::NamesIn;
using testing::ReadBytes;

// With the eight columns of the field, 42 to 49, and 31 blanks this makes up the 80 columns of row
// 32.
const std::string kPromptRow =
    "   ESC=Abbruch, Dateiname OHNE '.DAT':   ";  // columns 1 to 41, the field follows

TEST(FileNameDialog, OffersTomprenaFirstThenTheLastName) {
  FilesScene f;
  // kAltT empties the field first; otherwise the offered TOMPRENA would still be in it when the
  // typing starts.
  f.con.Keys({kAltT}).Type("abc").Keys({kEnter});
  EXPECT_TRUE(SaveCalculation(f.app));
  EXPECT_EQ(ReadBytes(f.dir.path() / "ABC.DAT"), CalculationFileText(f.app.calc));
  EXPECT_EQ(f.app.LastFileName, "ABC     ");
  EXPECT_TRUE(f.app.FileNameKnown);
  EXPECT_EQ(f.Row(32), kKeyBarRow1);
  EXPECT_EQ(f.Row(33), kKeyBarRow2);

  // The first dialog of a run offered TOMPRENA; the next one offers the name just saved.
  FilesScene first;
  // No keys are queued, so the dialog stops with its opening state on the screen.
  EXPECT_THROW(FileNameDialog(first.app), ProgramEnded);
  EXPECT_EQ(first.Row(32), kPromptRow + "TOMPRENA" + std::string(31, ' '));
  EXPECT_EQ(first.Screen().AttrAt(32, 4), kWhiteOnBlue);
  EXPECT_EQ(first.Screen().AttrAt(32, 42), kWhiteOnRed);
  EXPECT_EQ(first.Screen().AttrAt(32, 49), kWhiteOnRed);
  EXPECT_EQ(first.Row(33), std::string(80, ' '));
  EXPECT_TRUE(first.Screen().CursorVisible());

  EXPECT_THROW(FileNameDialog(f.app), ProgramEnded);
  EXPECT_EQ(f.Row(32), kPromptRow + "ABC     " + std::string(31, ' '));
  // Column 45 is the first one after "ABC": the highlight covers the whole field, not just the
  // letters.
  EXPECT_EQ(f.Screen().AttrAt(32, 45), kWhiteOnRed);
}

TEST(FileNameDialog, EscSavesNothing) {
  FilesScene f;
  f.con.Keys({kAltT}).Type("neu").Keys({kEsc});
  // Esc counts as success although nothing is written. False is kept for an illegal name or a
  // failed write, so a caller cannot take true as proof that a file exists.
  EXPECT_TRUE(SaveCalculation(f.app));
  EXPECT_TRUE(NamesIn(f.dir.path()).empty());
  EXPECT_FALSE(f.app.FileNameKnown);
  // Before the first save the remembered name is eight blanks; TOMPRENA is merely what the dialog
  // offers in that case.
  EXPECT_EQ(f.app.LastFileName, std::string(8, ' '));
  EXPECT_EQ(f.Row(32), kKeyBarRow1);
  EXPECT_EQ(f.Row(33), kKeyBarRow2);
  EXPECT_FALSE(f.Screen().CursorVisible());
}

TEST(FileNameDialog, EveryOtherEndingKeySaves) {
  // A new scene for each key, so that a file saved by the previous one cannot satisfy the check.
  for (const KeyString& key : {kF1, kF10, kTab, kShiftTab, kUp, kDown, kPgUp, kPgDn, kEnter}) {
    FilesScene f;
    f.con.Keys({key});
    EXPECT_TRUE(SaveCalculation(f.app)) << key.Name();
    EXPECT_EQ(NamesIn(f.dir.path()), std::vector<std::string>{"TOMPRENA.DAT"}) << key.Name();
    EXPECT_EQ(f.app.LastFileName, "TOMPRENA");
  }
}

TEST(FileNameDialog, IllegalNamesAreAnsweredAndNothingIsWritten) {
  // Some fail at the first character (digit, blank, '@', dot), one is empty, and the others
  // contain a slash or '§'. A legal start is therefore not enough: "a/b" and "a§b" begin with a
  // letter.
  const char* names[] = {"1abc", " abc", "", "@x", ".hidden", "a/b", "a/../x", "../x", "a§b"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // While the message waits for its key.
    FilesScene waiting;
    waiting.con.Keys({kAltT}).Type(name).Keys({kEnter});
    EXPECT_THROW(SaveCalculation(waiting.app), ProgramEnded);
    EXPECT_EQ(waiting.Row(33), "   Illegaler Dateiname " + std::string(57, ' '));
    EXPECT_TRUE(waiting.Screen().CursorVisible());
    EXPECT_EQ(waiting.Screen().CursorRow(), 33);
    // The message ends in column 23 with its trailing blank, and the cursor waits right behind it.
    EXPECT_EQ(waiting.Screen().CursorCol(), 24);

    // Any key ends the message; the key bar comes back and nothing has been written.
    FilesScene f;
    // Enter ends the entry and 'x' answers the message. An ordinary letter is used to show that
    // the message does not insist on Enter.
    f.con.Keys({kAltT}).Type(name).Keys({kEnter, KeyString::Char('x')});
    EXPECT_FALSE(SaveCalculation(f.app));
    EXPECT_TRUE(NamesIn(f.dir.path()).empty());
    EXPECT_FALSE(f.app.FileNameKnown);
    EXPECT_EQ(f.Row(32), kKeyBarRow1);
    EXPECT_EQ(f.Row(33), kKeyBarRow2);
  }
}

// A name with "/" could reach another directory, here through a link A that leads outside.
TEST(FileNameDialog, ANameCannotWriteOutsideTheWorkingDirectory) {
  testing::TempDir outside;
  FilesScene f;
  // The link is called "A" because typed names are turned into upper case: "a/x" would lead to
  // A/X.DAT, that is, into the other directory.
  fs::create_directory_symlink(outside.path(), f.dir.path() / "A");
  f.con.Keys({kAltT}).Type("a/x").Keys({kEnter, kEnter});
  EXPECT_FALSE(SaveCalculation(f.app));  // an illegal name
  EXPECT_TRUE(NamesIn(outside.path()).empty());
  EXPECT_EQ(NamesIn(f.dir.path()), std::vector<std::string>{"A"});
}

TEST(FileNameDialog, EscWithAnIllegalNameShowsNoMessage) {
  FilesScene f;
  // The name is judged after the ending key, and Esc ends the dialog before that. No message
  // waits, so no further key is needed.
  f.con.Keys({kAltT}).Type("1abc").Keys({kEsc});
  EXPECT_TRUE(SaveCalculation(f.app));
  EXPECT_EQ(f.con.KeysLeft(), 0u);
  EXPECT_TRUE(NamesIn(f.dir.path()).empty());
  EXPECT_EQ(f.Row(33), kKeyBarRow2);
}

// Names are raised to upper case, umlauts included, and padded to eight characters for
// LastFileName; the file name gets no padding. "zwölf345" fills the field exactly. '_', '[' and
// umlauts are allowed at the start, and a blank is allowed further in.
TEST(FileNameDialog, NamesAcceptedAndTheFilesTheyGive) {
  const struct {
    const char* typed;
    const char* file;  // UTF-8, as the file system holds it
    const char* last;  // LastFileName as UTF-8
  } cases[] = {
      {"abc", "ABC.DAT", "ABC     "},
      {"_unter", "_UNTER.DAT", "_UNTER  "},
      {"[x", "[X.DAT", "[X      "},
      {"Äpfel", "ÄPFEL.DAT", "ÄPFEL   "},
      {"äpfel", "ÄPFEL.DAT", "ÄPFEL   "},
      {"a b", "A B.DAT", "A B     "},
      {"zwölf345", "ZWÖLF345.DAT", "ZWÖLF345"},
  };
  for (const auto& c : cases) {
    // With a shared directory the second spelling of ÄPFEL would just replace the file of the
    // first and prove nothing.
    FilesScene f;
    f.con.Keys({kAltT}).Type(c.typed).Keys({kEnter});
    EXPECT_TRUE(SaveCalculation(f.app)) << c.typed;
    EXPECT_EQ(NamesIn(f.dir.path()), std::vector<std::string>{c.file}) << c.typed;
    EXPECT_EQ(ToUtf8(f.app.LastFileName), c.last);
  }
}

TEST(FileNameDialog, AFileDifferingOnlyInCaseIsTheOneReplaced) {
  FilesScene f;
  f.File("abc.dat", "old\r\n");
  f.con.Keys({kAltT}).Type("Abc").Keys({kEnter});
  EXPECT_TRUE(SaveCalculation(f.app));
  // The name on disk keeps its lower case while the remembered name is in upper case. On a
  // case-sensitive file system a plain write to ABC.DAT would have left two files.
  EXPECT_EQ(NamesIn(f.dir.path()), std::vector<std::string>{"abc.dat"});
  EXPECT_EQ(ReadBytes(f.dir.path() / "abc.dat"), CalculationFileText(f.app.calc));
  EXPECT_EQ(f.app.LastFileName, "ABC     ");
}

TEST(SaveCalculation, FailedSaveKeepsFileCalculationAndName) {
  FilesScene f;
  f.File("TOMPRENA.DAT", "old\r\n");
  ::chmod((f.dir.path() / "TOMPRENA.DAT").c_str(), 0444);
  f.app.calc.InputItems[Input::kLadenpreis].value = 19.8;
  // Copied before the failing save, to compare the title afterwards.
  const Calculation before = f.app.calc;

  FilesScene waiting;
  waiting.File("TOMPRENA.DAT", "old\r\n");
  ::chmod((waiting.dir.path() / "TOMPRENA.DAT").c_str(), 0444);
  // One Enter accepts TOMPRENA; the write fails, and the error message is left waiting.
  waiting.con.Keys({kEnter});
  EXPECT_THROW(SaveCalculation(waiting.app), ProgramEnded);
  // The prompt and the name stay on row 32 while the error stands below, so the user can see which
  // name failed.
  EXPECT_EQ(waiting.Row(32), kPromptRow + "TOMPRENA" + std::string(31, ' '));
  EXPECT_EQ(waiting.Row(33), "   Fehler-Nr. 70 - nicht gesichert!" + std::string(45, ' '));
  EXPECT_EQ(waiting.Screen().AttrAt(33, 4), kWhiteOnBlue);

  f.con.Keys({kEnter, kEnter});
  EXPECT_FALSE(SaveCalculation(f.app));
  EXPECT_EQ(f.con.KeysLeft(), 0u);
  // The old contents are still there, so the refused save did not truncate the file first; the
  // single name in the directory shows that no partial file is left beside it.
  EXPECT_EQ(ReadBytes(f.dir.path() / "TOMPRENA.DAT"), "old\r\n");
  EXPECT_EQ(NamesIn(f.dir.path()), std::vector<std::string>{"TOMPRENA.DAT"});
  EXPECT_EQ(f.app.calc.InputItems[Input::kLadenpreis].value, 19.8);
  EXPECT_EQ(f.app.calc.TitleLine, before.TitleLine);
  // A name counts as known after a successful save, not after an attempt.
  EXPECT_FALSE(f.app.FileNameKnown);
  EXPECT_EQ(f.Row(32), kKeyBarRow1);
  EXPECT_EQ(f.Row(33), kKeyBarRow2);
}

TEST(SaveCalculation, ANameTheFileSystemRefusesFailsWithoutEnding) {
  FilesScene f;
  // A dot after the first letter passes the check for illegal names, so the refusal comes from the
  // later attempt to write and shows an error number instead of "Illegaler Dateiname".
  f.con.Keys({kAltT}).Type("a.b").Keys({kEnter});
  // ProgramEnded comes from the script, which has no key left for the waiting message, not from
  // the failed save.
  EXPECT_THROW(SaveCalculation(f.app), ProgramEnded);
  EXPECT_EQ(f.Row(33), "   Fehler-Nr. 64 - nicht gesichert!" + std::string(45, ' '));
  EXPECT_TRUE(NamesIn(f.dir.path()).empty());
}

}  // namespace
}  // namespace zelvora
