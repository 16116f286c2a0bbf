// Helpers for the report tests: calculations to report on, and the report files read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "calc/engine.h"
#include "calc/pictures.h"
#include "model/calculation.h"
#include "support/worked_examples.h"

namespace zelvora::testing {

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of a file whose every line ends with CR LF; a line with a stray CR or LF, or bytes
// after the last line end, fail the test.
inline std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      ADD_FAILURE() << "bytes after the last CR LF";
      break;
    }
    std::string line = bytes.substr(start, end - start);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "line " << lines.size() + 1;
    lines.push_back(std::move(line));
    start = end + 2;
  }
  return lines;
}

inline std::string Padded(const std::string& utf8, std::size_t width) {
  std::string text = Cp437(utf8);
  text.resize(width, ' ');
  return text;
}

// Worked example A: Ladenpreis 20, Verkaufsauflage 1000, Rabattsatz 40, Mehrwertsteuersatz 7,
// Fixe Herstellkosten 5000, Var.Herstellstückkosten 2, results computed.
inline Calculation ExampleA() {
  Calculation calc = WorkedExampleA();
  calc.TitleLine = Padded("Beispiel A", kTitleWidth);
  Engine engine;
  Compute(calc, engine);
  return calc;
}

// The calculation at the edges: umlauts in the title and the labels, a retail price that
// rounds to 1000000.00, Verkaufsauflage 0, and production costs of ten digits.
inline Calculation EdgeCalculation() {
  Calculation calc = NewCalculation();
  calc.TitleLine = Padded("Kalkulation Übermaß & Öl für Bücher", kTitleWidth);
  calc.DetailItems[1].label = Padded("Übersetzung", kDetailLabelWidth);
  calc.DetailItems[1].value = 4000.5;
  calc.DetailItems[2].label = Padded("Lizenzgebühr", kDetailLabelWidth);
  calc.DetailItems[2].value = 1500;
  calc.InputItems[Input::kLadenpreis].value = 999999.996;
  calc.InputItems[Input::kVerkaufsauflage].value = 0;
  calc.InputItems[Input::kFreiexemplare].value = 2000;
  calc.InputItems[Input::kFixeHerstellkosten].value = 5500.5;
  calc.InputItems[Input::kVarHerstellstueckkosten].value = 600000;
  calc.InputItems[Input::kMehrwertsteuersatz].value = 7;
  Engine engine;
  Compute(calc, engine);
  return calc;
}

}  // namespace zelvora::testing
