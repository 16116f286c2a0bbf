/*
 * Drives the fatal error screen on an in-memory console, first by handing the handler a failure
 * directly, then through RunProgram with consoles that throw during start-up. Both ways must end
 * in the same 25-row layout: the error number on row 4, its text on row 6 and the key prompt on
 * row 7.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "console/virtual_console.h"
#include "shell/internal/fatal_error_handler.h"
#include "shell/startup.h"
#include "support/temp_dir.h"

namespace zelvora {
namespace {

TEST(FatalErrorHandler, WritesItsRowsOnA25RowScreenAndWaitsForAKey) {
  VirtualConsole con;
  // 43 rows, graphics mode and a running clock are set up first, so the later checks prove the
  // handler resets each of them.
  con.Screen().SetMode(43);
  con.SetGraphicsMode(true);
  con.Keys({kEnter});
  testing::TempDir dir;
  App app(con, dir.path());
  app.clock.Start();
  const int status = FatalErrorHandler(app, FailureFromErrno(ENOSPC, "writing TOMPRENA.DRK"));
  EXPECT_NE(status, 0);
  EXPECT_FALSE(con.InGraphicsMode());
  EXPECT_FALSE(app.clock.Running());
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

// A console whose first question at start-up fails with the given exception.
template <typename Failure>
class FailingConsole : public VirtualConsole {
 public:
  bool GraphicsAvailable() override { throw Failure(); }
};

// A failure of the run time that escapes is reported like a platform failure.
TEST(FatalErrorHandler, ReportsAnEscapedExceptionLikeAPlatformFailure) {
  testing::TempDir dir;
  FailingConsole<std::bad_alloc> out_of_memory;
  out_of_memory.Keys({kEnter});
  App app(out_of_memory, dir.path());
  EXPECT_EQ(RunProgram(app), 1);
  const TextScreen& s = out_of_memory.Screen();
  EXPECT_EQ(s.Rows(), 25);
  // The blank after the 7 is part of the check: it rules out two-digit numbers such as 70 or 76.
  EXPECT_EQ(s.RowBytes(4, 1, 13), "Fehler-Nr. 7 ");
  EXPECT_EQ(s.RowBytes(6, 1, 13), "Out of memory");
  EXPECT_EQ(s.RowBytes(7, 1, 21), "Press any key to exit");
  EXPECT_EQ(out_of_memory.KeysLeft(), 0u);

  // FailingConsole throws Failure(), which needs a default constructor; std::out_of_range has
  // none, so this wrapper supplies one.
  struct OutOfRange : std::out_of_range {
    OutOfRange() : std::out_of_range("index") {}
  };
  FailingConsole<OutOfRange> out_of_range;
  App other(out_of_range, dir.path());
  // No key is queued here, yet the status is still 1, not the 3 of a script that runs dry on the
  // form.
  EXPECT_EQ(RunProgram(other), 1);
  EXPECT_EQ(out_of_range.Screen().RowBytes(4, 1, 13), "Fehler-Nr. 9 ");
  EXPECT_EQ(out_of_range.Screen().RowBytes(6, 1, 22), "Subscript out of range");
}

}  // namespace
}  // namespace zelvora
