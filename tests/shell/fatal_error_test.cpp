#include <gtest/gtest.h>

#include "console/virtual_console.h"
#include "help/screens/fatal_error_handler.h"
#include "shell/temp_dir.h"

namespace zelvora {
namespace {

TEST(FatalErrorHandler, WritesItsRowsOnA25RowScreenAndWaitsForAKey) {
  VirtualConsole con;
  con.Screen().SetMode(43);
  con.SetGraphicsMode(true);
  con.Keys({kEnter});
  testing::TempDir dir;
  App app(con, dir.path());
  app.clockOn = true;
  const int status = FatalErrorHandler(app, FailureFromErrno(ENOSPC, "writing TOMPRENA.DRK"));
  EXPECT_NE(status, 0);
  EXPECT_FALSE(con.InGraphicsMode());
  EXPECT_FALSE(app.clockOn);
  const TextScreen& s = con.Screen();
  EXPECT_EQ(s.Rows(), 25);
  EXPECT_EQ(s.Region(1, 4, 1, 41),
            "Programmabbruch durch technischen Fehler \n"
            "======================================== \n"
            "                                         \n"
            "Fehler-Nr. 61                            ");
  EXPECT_EQ(s.RowBytes(6, 1, 36), "Disk full while writing TOMPRENA.DRK");
  EXPECT_EQ(s.RowBytes(7, 1, 21), "Press any key to exit");
  EXPECT_EQ(con.KeysLeft(), 0u);
}

}  // namespace
}  // namespace zelvora
