// A folder of calculation files for the command line tests: the worked examples, one with detail
// items and umlauts in its title and labels, and files that are no calculation files; the command
// run with its output caught.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "calc/engine.h"
#include "calc/pictures.h"
#include "cli/command_line.h"
#include "files/calc_file_format.h"
#include "files/file_fixture.h"
#include "support/temp_dir.h"
#include "support/worked_examples.h"

namespace zelvora::testing {

inline std::string Title(const std::string& utf8) {
  std::string title = Cp437(utf8);
  title.resize(kTitleWidth, ' ');
  return title;
}

inline Calculation ExampleA() {
  Calculation calc = WorkedExampleA();
  calc.TitleLine = Title("Beispiel A");
  return calc;
}

// A with Honorarsatz/Lp (anr.) 10 and Honorargarantie (anr.) 5000: every solver takes its
// second case.
inline Calculation ExampleB() {
  Calculation calc = WorkedExampleA();
  calc.TitleLine = Title("Beispiel B");
  calc.InputItems[Input::kHonorarsatzLpAnr].value = 10;
  calc.InputItems[Input::kHonorargarantieAnr].value = 5000;
  return calc;
}

// Detail items with umlauts in their labels folded into the inputs; a title with umlauts, the CSV
// separators, a quote and two control bytes.
inline Calculation ExampleDetails() {
  Calculation calc = WorkedExampleA();
  calc.TitleLine = Title("Bücher; für \"Ölmühlen\", Teil 2");
  calc.TitleLine[40] = '\x1b';
  calc.TitleLine[41] = '\x07';
  calc.DetailItems[1].label = Cp437("Übersetzung             ");
  calc.DetailItems[1].value = 1234.56;
  calc.DetailItems[2].label = Cp437("Lizenzgebühr            ");
  calc.DetailItems[2].value = 800;
  calc.DetailItems[17].label = Cp437("Zuschüsse Förderung     ");
  calc.DetailItems[17].value = 0.1;
  return calc;
}

// The example calculation that comes with the program; it has data for every graph.
inline std::filesystem::path ShippedExample() {
  return std::filesystem::path(ZELVORA_SOURCE_DIR) / "data" / "TOMPRENA.DAT";
}

// What the form holds after loading calc: the detail sums folded in, computed, the range rules.
inline Calculation AsForm(Calculation calc) {
  Engine engine;
  SumDetailItems(calc);
  Compute(calc, engine);
  for (ResultItem& item : calc.ResultItems) item.value = ClampResultValue(item.value);
  return calc;
}

struct CliFolder {
  TempDir dir;
  std::filesystem::path Write(const std::string& name, const Calculation& calc) const {
    WriteBytes(dir.path() / name, CalculationFileText(calc));
    return dir.path() / name;
  }
  std::filesystem::path WriteRaw(const std::string& name, const std::string& bytes) const {
    WriteBytes(dir.path() / name, bytes);
    return dir.path() / name;
  }
  std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
};

// The working folder changed to dir for the life of the value, so that names stay short.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& dir) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InFolder() { std::filesystem::current_path(before_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path before_;
};

// The outcome of one command line.
struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline CliRun RunCli(const std::vector<std::string>& arguments, bool german = true,
                     bool terminal = false) {
  std::vector<const char*> argv{"zelvora"};
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  std::ostringstream out, err;
  CommandStreams io{out, err, terminal};
  CliRun run;
  run.status = RunCommandLine(static_cast<int>(argv.size()), argv.data(), io, german);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace zelvora::testing
