// The emergency copy during a run (kept after every stored entry, dropped while the calculation
// is the one last loaded or saved) and its offer at the next start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <ctime>

#include "base/cp437.h"
#include "files/calc_file_names.h"
#include "files/emergency_file.h"
#include "files/files_scene.h"
#include "shell/internal/main_form.h"
#include "shell/startup.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;
using testing::FilesScene;
using testing::kKeyBarRow1;
using testing::kKeyBarRow2;
using testing::NamesIn;
using testing::TitledCalculation;
using testing::TitledFile;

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
  EmergencyCopy copy = ReadEmergencyCopy(f.dir.path() / kEmergencyFileName);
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

// The time a copy was written in the tests: 24.12.2026 17:45 local time.
std::time_t CopyTime(int minutesLater = 0) {
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 24;
  local.tm_hour = 17;
  local.tm_min = 45 + minutesLater;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

void SetWritten(const fs::path& file, std::time_t when) {
  const timeval times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimes(file.c_str(), times), 0) << file;
}

// A working folder with a copy left by a run that was ended from outside.
struct WithCopy : FilesScene {
  explicit WithCopy(const std::string& bytes, const std::string& name = "ZELVORA.SAV") {
    File(name, bytes);
    SetWritten(dir.path() / name, CopyTime());
  }
};

Calculation Unsaved(const std::string& title = "Ungesichert") {
  Calculation calc = TitledCalculation(title, 24.8);
  calc.InputItems[Input::kVerkaufsauflage].value = 3000;
  calc.InputItems[Input::kFesterWerbeetat].value = 2e6;  // admitted like a loaded value: 0
  return calc;
}

const std::string kCopyRow = StatusRow("ZELVORA.SAV vom 24.12.2026 17:45: Ungesichert");
const std::string kDiscard = "Ungesicherte Kalkulation endgültig löschen (J/N)? ";

TEST(EmergencyCopy, TheNextStartAsksOnRow32AndNamesTheCopyOnRow33) {
  WithCopy f(EmergencyFileText(Unsaved(), "ABC     "));
  EXPECT_EQ(RunProgram(f.app), 3);
  EXPECT_EQ(f.Row(32), StatusRow(kPrompt));
  EXPECT_EQ(f.Row(33), kCopyRow);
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

TEST(EmergencyCopy, JRestoresItAsALoadDoesAndKeepsTheFileUntilSaved) {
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
    // Restored is not saved: the file stays, and an emergency write goes over it.
    EXPECT_EQ(NamesIn(f.dir.path()), std::vector<std::string>{"ZELVORA.SAV"});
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

TEST(EmergencyCopy, TheRestoredCopyGoesWhenSavedOrAtANormalEnd) {
  {
    SCOPED_TRACE("F5");
    WithCopy f(EmergencyFileText(Unsaved(), "ABC     "));
    f.con.Keys({KeyString::Char('J'), kF5, kEnter});
    RunUntilDry(f);
    EXPECT_EQ(NamesIn(f.dir.path()), std::vector<std::string>{"ABC.DAT"});
  }
  {
    SCOPED_TRACE("F10 and Esc keep it for the next start");
    WithCopy f(EmergencyFileText(Unsaved(), "ABC     "));
    f.con.Keys({KeyString::Char('J'), kF10, kEsc});
    EXPECT_EQ(RunProgram(f.app), 0);
    EXPECT_EQ(NamesIn(f.dir.path()), std::vector<std::string>{"ZELVORA.SAV"});
    const EmergencyCopy copy = ReadEmergencyCopy(f.dir.path() / "ZELVORA.SAV");
    EXPECT_EQ(copy.calc.TitleLine, Unsaved().TitleLine);
    EXPECT_EQ(copy.calc.InputItems[Input::kLadenpreis].value, 24.8);
    EXPECT_EQ(copy.name, "ABC     ");
    EXPECT_EQ(f.Row(2).substr(0, 46), "Ungesicherte Kalkulation bleibt in ZELVORA.SAV");
  }
  {
    SCOPED_TRACE("F10 and saving");
    WithCopy f(EmergencyFileText(Unsaved(), "ABC     "));
    f.con.Keys({KeyString::Char('J'), kF10, kEnter});
    EXPECT_EQ(RunProgram(f.app), 0);
    EXPECT_EQ(NamesIn(f.dir.path()), std::vector<std::string>{"ABC.DAT"});
  }
  {
    SCOPED_TRACE("a run that does not end normally");
    WithCopy f(EmergencyFileText(Unsaved(), "ABC     "));
    f.con.Keys({KeyString::Char('J')});
    EXPECT_EQ(RunProgram(f.app), 3);
    EXPECT_EQ(NamesIn(f.dir.path()), std::vector<std::string>{"ZELVORA.SAV"});
  }
}

TEST(EmergencyCopy, NOrEscAskWhetherToThrowItAway) {
  for (const KeyString& no : {KeyString::Char('N'), KeyString::Char('n'), kEsc}) {
    SCOPED_TRACE(no.Name());
    {
      WithCopy waiting(EmergencyFileText(Unsaved(), "ABC     "));
      waiting.con.Keys({no});
      EXPECT_EQ(RunProgram(waiting.app), 3);
      EXPECT_EQ(waiting.Screen().RowBytes(32), StatusRow(Cp437(kDiscard)));
      EXPECT_EQ(waiting.Row(33), kCopyRow);
      EXPECT_EQ(waiting.Screen().CursorCol(), 4 + static_cast<int>(Cp437(kDiscard).size()));
      EXPECT_EQ(NamesIn(waiting.dir.path()), std::vector<std::string>{"ZELVORA.SAV"});
    }
    // J throws it away: the form stays empty.
    WithCopy f(EmergencyFileText(Unsaved(), "ABC     "));
    f.con.Keys({no, KeyString::Char('j')});
    RunUntilDry(f);
    EXPECT_EQ(f.app.calc.InputItems[Input::kLadenpreis].value, 0);
    EXPECT_FALSE(f.app.FileNameKnown);
    EXPECT_EQ(f.Row(32), kKeyBarRow1);
    EXPECT_EQ(f.Row(33), kKeyBarRow2);
    EXPECT_TRUE(NamesIn(f.dir.path()).empty());
    // N or Esc there asks the first question again.
    WithCopy again(EmergencyFileText(Unsaved(), "ABC     "));
    again.con.Keys({no, no, KeyString::Char('J')});
    RunUntilDry(again);
    EXPECT_EQ(again.app.calc.InputItems[Input::kLadenpreis].value, 24.8);
  }
}

TEST(EmergencyCopy, EveryCopyIsOfferedNewestFirst) {
  WithCopy f(EmergencyFileText(Unsaved("Alt"), std::nullopt));
  f.File("ZELVORA1.SAV", EmergencyFileText(Unsaved("Neu"), std::nullopt));
  SetWritten(f.dir.path() / "ZELVORA1.SAV", CopyTime(5));
  // The temporary file of a write that was cut off (its writer has ended) is a copy too.
  const std::string cut = ".ZELVORA.SAV.~zelvora-999999999-abcdef";
  f.File(cut, EmergencyFileText(Unsaved("Halb"), std::nullopt));
  SetWritten(f.dir.path() / cut, CopyTime(2));
  // One whose writer still runs (this process) is left alone, and so is what is no file.
  const std::string writing = ".ZELVORA.SAV.~zelvora-" + std::to_string(::getpid()) + "-abcdef";
  f.File(writing, EmergencyFileText(Unsaved("Schreibt"), std::nullopt));
  fs::create_directory(f.dir.path() / "ZELVORA2.SAV");

  f.con.Keys({KeyString::Char('N'), KeyString::Char('J')});
  EXPECT_EQ(RunProgram(f.app), 3);
  EXPECT_EQ(f.Row(33), StatusRow(cut + " vom 24.12.2026 17:47: Halb"));
  f.con.Keys({KeyString::Char('N'), KeyString::Char('J')});
  EXPECT_EQ(RunProgram(f.app), 3);
  EXPECT_EQ(f.Row(33), StatusRow("ZELVORA.SAV vom 24.12.2026 17:45: Alt"));
  // The newest was offered first, and after both were thrown away only the third is left.
  EXPECT_EQ(NamesIn(f.dir.path()),
            (std::vector<std::string>{writing, "ZELVORA.SAV", "ZELVORA2.SAV"}));
  f.con.Keys({KeyString::Char('J')});
  RunUntilDry(f);
  EXPECT_EQ(f.app.calc.TitleLine.substr(0, 3), "Alt");
}

TEST(EmergencyCopy, ACopyAnotherRunHasRestoredIsNotOffered) {
  WithCopy f(EmergencyFileText(Unsaved(), "ABC     "));
  const fs::path copy = f.dir.path() / "ZELVORA.SAV";
  const int held = ::open(copy.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  EXPECT_EQ(RunProgram(f.app), 3);
  EXPECT_EQ(f.Row(32), kKeyBarRow1);
  EXPECT_TRUE(fs::exists(copy));
  ::close(held);
}

TEST(EmergencyCopy, ABadCopyIsReportedAndRemovedAnUnreadableOneKept) {
  const std::string badRow32 = "ZELVORA .SAV ist eine falsche Kalkulationsdatei";
  const std::string badRow33 =
      Cp437("Unterverzeichnis darf nur DAT-Dateien für Kalkulation enthalten");
  std::string tooLong = TitledFile("Lang");
  tooLong.resize(16 * 1024, '1');
  for (const std::string& bytes : {std::string(""), std::string("kurz\r\n 5 \r\n"), tooLong}) {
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

  if (::geteuid() != 0) {
    WithCopy unreadable(EmergencyFileText(Unsaved(), std::nullopt));
    fs::permissions(unreadable.dir.path() / "ZELVORA.SAV", fs::perms::none);
    EXPECT_EQ(RunProgram(unreadable.app), 3);
    EXPECT_EQ(unreadable.Row(32), StatusRow("ZELVORA .SAV kann nicht gelesen werden"));
    EXPECT_EQ(unreadable.Row(33), StatusRow("Fehler-Nr. 70 - nicht geladen!"));
    unreadable.con.Keys({kEnter});
    RunUntilDry(unreadable);
    EXPECT_EQ(NamesIn(unreadable.dir.path()), std::vector<std::string>{"ZELVORA.SAV"});
  }

  // A pipe or a folder of that name is no copy of the program's: left alone, without a word.
  FilesScene pipe;
  ASSERT_EQ(::mkfifo((pipe.dir.path() / "ZELVORA.SAV").c_str(), 0644), 0);
  fs::create_directory(pipe.dir.path() / "ZELVORA1.SAV");
  EXPECT_EQ(RunProgram(pipe.app), 3);
  EXPECT_EQ(pipe.Row(32), kKeyBarRow1);
  EXPECT_EQ(NamesIn(pipe.dir.path()), (std::vector<std::string>{"ZELVORA.SAV", "ZELVORA1.SAV"}));
}

}  // namespace
}  // namespace zelvora
