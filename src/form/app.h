// App: everything that lives for one run of the program, and the two ways a run ends.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/program_end.h"
#include "calc/engine.h"
#include "console/console.h"
#include "form/internal/clock.h"
#include "model/calculation.h"

namespace zelvora {

// What the emergency copy is compared with and what it was last made from.
struct UnsavedCopyState {
  std::string savedText;  // file text of the calculation last loaded or saved
  bool kept = false;      // keptCalc and keptName are those of the copy kept now
  Calculation keptCalc;   // the calculation of the copy kept now
  std::optional<std::string> keptName;
};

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
  UnsavedCopyState unsaved;
  // Why the start-up ended before the form, for a line on standard error once the terminal is
  // restored (see LeavingNote).
  enum class StartRefusal { kNone, kNoColours, kFolderNotWritable } refusal = StartRefusal::kNone;

  TextScreen& screen() { return con.Screen(); }
};

// Ends the run with the given exit status (throws ProgramEnded).
[[noreturn]] void EndProgram(App& app, int status);

}  // namespace zelvora
