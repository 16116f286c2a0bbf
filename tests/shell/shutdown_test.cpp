#include <gtest/gtest.h>
#include <sys/stat.h>

#include "files/calc_file_io.h"
#include "files/emergency_file.h"
#include "files/files_scene.h"
#include "shell/startup.h"

namespace zelvora {
namespace {

using testing::FilesScene;
using testing::kKeyBarRow1;
using testing::ReadBytes;

// F10 on the main form: a failed save goes back to the form, a good one ends the program.
TEST(SaveCalculation, F10StaysInTheProgramWhenTheSaveFails) {
  FilesScene failing;
  failing.File("TOMPRENA.DAT", "old\r\n");
  ::chmod((failing.dir.path() / "TOMPRENA.DAT").c_str(), 0444);
  failing.con.Type("12").Keys({kF10, kEnter, kEnter});
  EXPECT_EQ(RunProgram(failing.app), 3);  // the script ran dry on the form again
  EXPECT_EQ(failing.Screen().Rows(), ScreenLayout::ScreenRows);
  EXPECT_EQ(failing.Row(32), kKeyBarRow1);
  EXPECT_EQ(failing.app.calc.InputItems[Input::kLadenpreis].value, 12);
  EXPECT_EQ(ReadBytes(failing.dir.path() / "TOMPRENA.DAT"), "old\r\n");

  FilesScene good;
  good.con.Type("12").Keys({kF10, kEnter});
  EXPECT_EQ(RunProgram(good.app), 0);
  EXPECT_EQ(good.Row(1).substr(0, 15), "Auf Wiedersehen");
  Calculation saved = NewCalculation();
  ASSERT_EQ(ReadCalculationFile(good.dir.path() / "TOMPRENA.DAT", saved), FileCheck::kValid);
  EXPECT_EQ(saved.InputItems[Input::kLadenpreis].value, 12);
}

// F10 with an illegal name: the message and a key, then the form again with nothing lost; Esc in
// the dialog still ends the program without saving.
TEST(SaveCalculation, F10WithAnIllegalNameGoesBackToTheForm) {
  FilesScene waiting;
  waiting.con.Type("12").Keys({kF10, kAltT}).Type("1buch").Keys({kEnter});
  EXPECT_EQ(RunProgram(waiting.app), 3);
  EXPECT_EQ(waiting.Row(33), "   Illegaler Dateiname " + std::string(57, ' '));

  FilesScene f;
  f.con.Type("12").Keys({kF10, kAltT}).Type("1buch").Keys({kEnter, KeyString::Char('x')});
  EXPECT_EQ(RunProgram(f.app), 3);  // the script ran dry on the form again
  EXPECT_EQ(f.Screen().Rows(), ScreenLayout::ScreenRows);
  EXPECT_EQ(f.Row(32), kKeyBarRow1);
  EXPECT_EQ(f.app.calc.InputItems[Input::kLadenpreis].value, 12);
  EXPECT_EQ(f.Screen().RowBytes(4, 28, 36), "12       ");  // the field open again
  EXPECT_TRUE(testing::NamesIn(f.dir.path()).empty());
}

// F10 and Esc end without saving; a calculation changed since it was loaded or saved stays as
// the emergency copy that the next start offers, and the goodbye screen says where.
TEST(SaveCalculation, F10AndEscKeepAChangedCalculationForTheNextStart) {
  FilesScene esc;
  esc.con.Type("12").Keys({kF10, kEsc});
  EXPECT_EQ(RunProgram(esc.app), 0);
  EXPECT_EQ(esc.Row(1).substr(0, 16), "Auf Wiedersehen ");
  std::string note = "Ungesicherte Kalkulation bleibt in ZELVORA.SAV für den nächsten Start";
  note += std::string(80 - 69, ' ');  // 69 characters
  EXPECT_EQ(esc.Row(2), note);
  EXPECT_EQ(testing::NamesIn(esc.dir.path()), std::vector<std::string>{"ZELVORA.SAV"});
  const EmergencyCopy copy = ReadEmergencyCopy(esc.dir.path() / "ZELVORA.SAV");
  EXPECT_EQ(copy.check, FileCheck::kValid);
  EXPECT_EQ(copy.calc.InputItems[Input::kLadenpreis].value, 12);

  // Nothing changed, or saved before: nothing is kept and the screen is as before.
  for (const std::vector<KeyString>& keys :
       {std::vector<KeyString>{kF10, kEsc},
        std::vector<KeyString>{KeyString::Char('1'), kF5, kEnter, kF10, kEsc}}) {
    FilesScene f;
    f.con.Keys(keys);
    EXPECT_EQ(RunProgram(f.app), 0);
    EXPECT_EQ(f.Row(1).substr(0, 16), "Auf Wiedersehen ");
    EXPECT_EQ(f.Row(2), std::string(80, ' '));
    EXPECT_EQ(testing::NamesIn(f.dir.path()).size(), keys.size() == 2 ? 0u : 1u);
  }
}

}  // namespace
}  // namespace zelvora
