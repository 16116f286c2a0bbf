// App: everything that lives for one run of the program, and the two ways a run ends.
#pragma once

#include <filesystem>
#include <string>

#include "base/program_end.h"
#include "calc/engine.h"
#include "console/console.h"
#include "form/clock.h"
#include "model/calculation.h"

namespace zelvora {

struct App {
  App(Console& console, std::filesystem::path workingDir)
      : con(console), dir(std::move(workingDir)) {}

  Console& con;               // text screen, keys, clock, graphics page
  std::filesystem::path dir;  // calculation files, report files, help file
  Calculation calc = NewCalculation();
  Engine engine;
  double GraphSetting = 1;
  std::string LastFileName = std::string(8, ' ');  // 8 characters, upper case
  bool FileNameKnown = false;
  bool DbGraph = false;
  Clock clock;  // the one-second clock at (2, 70)

  TextScreen& screen() { return con.Screen(); }
};

// Ends the run with the given exit status (throws ProgramEnded).
[[noreturn]] void EndProgram(App& app, int status);

}  // namespace zelvora
