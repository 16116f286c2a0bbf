#include <gtest/gtest.h>
#include <sys/stat.h>

#include "files/calc_file_io.h"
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
  EXPECT_EQ(failing.app.calc.InputItems[0].value, 12);
  EXPECT_EQ(ReadBytes(failing.dir.path() / "TOMPRENA.DAT"), "old\r\n");

  FilesScene good;
  good.con.Type("12").Keys({kF10, kEnter});
  EXPECT_EQ(RunProgram(good.app), 0);
  EXPECT_EQ(good.Row(1).substr(0, 15), "Auf Wiedersehen");
  Calculation saved = NewCalculation();
  ASSERT_EQ(ReadCalculationFile(good.dir.path() / "TOMPRENA.DAT", saved), FileCheck::kValid);
  EXPECT_EQ(saved.InputItems[0].value, 12);
}

}  // namespace
}  // namespace zelvora
