// The program on a virtual console in a working folder of its own, with the Calculation, the
// screen and the key script that the scenario tests drive. A test types keys into con, runs one
// screen on app with Run (the screen must end by itself and use every key) or RunDry (the script
// runs dry inside it), and reads the screen and the folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "console/virtual_console.h"
#include "form/app.h"
#include "support/temp_dir.h"

namespace zelvora::testing {

struct ProgramRun {
  TempDir dir;
  VirtualConsole con;
  App app{con, dir.path()};

  template <class ScreenFn>
  void Run(ScreenFn screen) {
    screen(app);
    EXPECT_EQ(con.KeysLeft(), 0u);
  }
  template <class ScreenFn>
  void RunDry(ScreenFn screen) {
    EXPECT_THROW(screen(app), ScriptExhausted);
  }
  const TextScreen& Screen() const { return con.Screen(); }
  std::filesystem::path File(const char* name) const { return dir.path() / name; }
};

}  // namespace zelvora::testing
