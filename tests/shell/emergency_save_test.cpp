// The emergency copy during a run (kept after every stored entry, dropped while the calculation
// is the one last loaded or saved) and its offer at the next start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/cp437.h"
#include "files/calc_file_names.h"
#include "files/emergency_file.h"
#include "files/files_scene.h"
#include "shell/main_form.h"
#include "shell/startup.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;
using testing::FilesScene;
using testing::kKeyBarRow1;
using testing::kKeyBarRow2;
using testing::NamesIn;
using testing::TitledCalculation;

const std::string kPrompt = "Ungesicherte Kalkulation gefunden - wiederherstellen (J/N)? ";

std::string StatusRow(const std::string& text) {
  std::string row = "   " + text;
  row.resize(80, ' ');
  return row;
}

// Runs the program until its key script runs dry, leaving the emergency copy as it is then.
void RunUntilDry(FilesScene& f) {
  EXPECT_THROW(StartProgram(f.app), ScriptExhausted);
}

// What the signal handler would write now, read back; nothing when it would write nothing. The
// bytes are those of the calculation as it stands, with the name remembered.
std::optional<EmergencyCopy> CopyNow(const FilesScene& f) {
  if (!WriteEmergencyCopy()) return std::nullopt;
  const std::optional<std::string> name =
      f.app.FileNameKnown ? std::optional<std::string>(f.app.LastFileName) : std::nullopt;
  EXPECT_EQ(testing::ReadBytes(f.dir.path() / kEmergencyFileName),
            EmergencyFileText(f.app.calc, name));
  EmergencyCopy copy = ReadEmergencyCopy(f.dir.path());
  fs::remove(f.dir.path() / kEmergencyFileName);
  return copy;
}

TEST(EmergencyCopy, FollowsEveryStoredEntry) {
  {
    SCOPED_TRACE("the empty start");
    FilesScene f;
    RunUntilDry(f);
    EXPECT_FALSE(CopyNow(f));
  }
  {
    SCOPED_TRACE("a value being typed is not stored yet");
    FilesScene f;
    f.con.Type("12");
    RunUntilDry(f);
    EXPECT_FALSE(CopyNow(f));
  }
  {
    SCOPED_TRACE("a stored value");
    FilesScene f;
    f.con.Type("12").Keys({kEnter}).Type("3000").Keys({kEnter});
    RunUntilDry(f);
    const auto copy = CopyNow(f);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->check, FileCheck::kValid);
    EXPECT_EQ(copy->calc.InputItems[Input::kLadenpreis].value, 12);
    EXPECT_EQ(copy->calc.InputItems[Input::kVerkaufsauflage].value, 3000);
    EXPECT_FALSE(copy->name);
  }
  {
    SCOPED_TRACE("a detail label");
    FilesScene f;
    f.con.Keys({kTab, kAltT}).Type("Satz").Keys({kEnter});
    RunUntilDry(f);
    const auto copy = CopyNow(f);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->calc.DetailItems[1].label.substr(0, 4), "Satz");
  }
  {
    SCOPED_TRACE("saved, then changed again");
    FilesScene f;
    f.con.Type("12").Keys({kF5, kEnter});
    RunUntilDry(f);
    EXPECT_FALSE(CopyNow(f));
    f.con.Type("13").Keys({kEnter});
    EXPECT_THROW(MainForm(f.app), ScriptExhausted);
    const auto copy = CopyNow(f);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->calc.InputItems[Input::kLadenpreis].value, 13);
    EXPECT_EQ(copy->name, "TOMPRENA");
  }
  {
    SCOPED_TRACE("loaded");
    FilesScene f;
    f.File("ABC.DAT", testing::TitledFile("Roman", 24.8));
    f.con.Keys({kF6, kEnter});
    RunUntilDry(f);
    EXPECT_FALSE(CopyNow(f));
  }
}

// A working folder with a copy left by a run that was ended from outside.
struct WithCopy : FilesScene {
  explicit WithCopy(const std::string& bytes) { File("ZELVORA.SAV", bytes); }
};

Calculation Unsaved() {
  Calculation calc = TitledCalculation("Ungesichert", 24.8);
  calc.InputItems[Input::kVerkaufsauflage].value = 3000;
  calc.InputItems[Input::kFesterWerbeetat].value = 2e6;  // admitted like a loaded value: 0
  return calc;
}

TEST(EmergencyCopy, TheNextStartAsksOnRow32) {
  WithCopy f(EmergencyFileText(Unsaved(), "ABC     "));
  EXPECT_EQ(RunProgram(f.app), 3);
  EXPECT_EQ(f.Row(32), StatusRow(kPrompt));
  EXPECT_EQ(f.Row(33), std::string(80, ' '));
  EXPECT_EQ(f.Screen().AttrAt(32, 4), testing::kWhiteOnBlue);
  EXPECT_TRUE(f.Screen().CursorVisible());
  EXPECT_EQ(f.Screen().CursorRow(), 32);
  EXPECT_EQ(f.Screen().CursorCol(), 4 + static_cast<int>(kPrompt.size()));
  // The main screen stands behind the question; the copy is kept until it is answered.
  EXPECT_EQ(f.Screen().RowBytes(4, 4, 27), std::string("Ladenpreis............. "));
  EXPECT_TRUE(fs::exists(f.dir.path() / "ZELVORA.SAV"));
  // F6 does not list it.
  EXPECT_TRUE(ListCalculationFiles(f.dir.path()).empty());
}

TEST(EmergencyCopy, JRestoresItAsALoadDoes) {
  for (const KeyString& yes : {KeyString::Char('J'), KeyString::Char('j')}) {
    WithCopy f(EmergencyFileText(Unsaved(), "ABC     "));
    f.con.Keys({KeyString::Char('x'), kEnter, yes});  // other keys are ignored
    RunUntilDry(f);
    EXPECT_EQ(f.app.calc.TitleLine, Unsaved().TitleLine);
    EXPECT_EQ(f.app.calc.InputItems[Input::kLadenpreis].value, 24.8);
    EXPECT_EQ(f.app.calc.InputItems[Input::kVerkaufsauflage].value, 3000);
    EXPECT_EQ(f.app.calc.InputItems[Input::kFesterWerbeetat].value, 0);
    EXPECT_EQ(f.app.LastFileName, "ABC     ");
    EXPECT_TRUE(f.app.FileNameKnown);
    EXPECT_EQ(f.Row(32), kKeyBarRow1);
    EXPECT_EQ(f.Row(33), kKeyBarRow2);
    EXPECT_EQ(f.Screen().RowBytes(2, 4, 68), Unsaved().TitleLine);
    EXPECT_EQ(f.Screen().RowBytes(4, 28, 36), "24.8     ");  // the field being edited
    EXPECT_EQ(f.Screen().RowBytes(5, 28, 36), "  3000.00");
    EXPECT_TRUE(NamesIn(f.dir.path()).empty());
    // Restored is not saved: it would be kept again.
    const auto copy = CopyNow(f);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->calc.InputItems[Input::kLadenpreis].value, 24.8);
  }
  // Without a remembered name the dialog still offers TOMPRENA.
  WithCopy f(EmergencyFileText(Unsaved(), std::nullopt));
  f.con.Keys({KeyString::Char('J')});
  RunUntilDry(f);
  EXPECT_FALSE(f.app.FileNameKnown);
  EXPECT_EQ(f.app.calc.InputItems[Input::kLadenpreis].value, 24.8);
}

TEST(EmergencyCopy, NOrEscLeavesTheFormEmpty) {
  for (const KeyString& no : {KeyString::Char('N'), KeyString::Char('n'), kEsc}) {
    SCOPED_TRACE(no.Name());
    WithCopy f(EmergencyFileText(Unsaved(), "ABC     "));
    f.con.Keys({no});
    RunUntilDry(f);
    EXPECT_EQ(f.app.calc.InputItems[Input::kLadenpreis].value, 0);
    EXPECT_FALSE(f.app.FileNameKnown);
    EXPECT_EQ(f.Row(32), kKeyBarRow1);
    EXPECT_EQ(f.Row(33), kKeyBarRow2);
    EXPECT_TRUE(NamesIn(f.dir.path()).empty());
  }
}

TEST(EmergencyCopy, ABadOrUnreadableCopyIsReportedAndRemoved) {
  const std::string badRow32 = "ZELVORA .SAV ist eine falsche Kalkulationsdatei";
  const std::string badRow33 =
      Cp437("Unterverzeichnis darf nur DAT-Dateien für Kalkulation enthalten");
  for (const std::string& bytes : {std::string(""), std::string("kurz\r\n 5 \r\n")}) {
    WithCopy waiting(bytes);
    EXPECT_EQ(RunProgram(waiting.app), 3);
    EXPECT_EQ(waiting.Screen().RowBytes(32), StatusRow(badRow32));
    EXPECT_EQ(waiting.Screen().RowBytes(33), StatusRow(badRow33));

    WithCopy f(bytes);
    f.con.Keys({kEnter});
    RunUntilDry(f);
    EXPECT_EQ(f.Row(32), kKeyBarRow1);
    EXPECT_EQ(f.app.calc.InputItems[Input::kLadenpreis].value, 0);
    EXPECT_TRUE(NamesIn(f.dir.path()).empty());
  }

  FilesScene pipe;
  ASSERT_EQ(::mkfifo((pipe.dir.path() / "ZELVORA.SAV").c_str(), 0644), 0);
  EXPECT_EQ(RunProgram(pipe.app), 3);
  EXPECT_EQ(pipe.Row(32), StatusRow("ZELVORA .SAV kann nicht gelesen werden"));
  EXPECT_EQ(pipe.Row(33), StatusRow("Fehler-Nr. 75 - nicht geladen!"));
  pipe.con.Keys({kEnter});
  RunUntilDry(pipe);
  EXPECT_EQ(pipe.Row(32), kKeyBarRow1);
  EXPECT_TRUE(NamesIn(pipe.dir.path()).empty());
}

}  // namespace
}  // namespace zelvora
