// The season the table benchmarks read: 10 000 calculation files in a temporary folder.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/calc_file_format.h"
#include "support/worked_examples.h"

namespace zelvora {

inline constexpr int kFiles = 10000;

// A season of 10 000 titles: worked example A with price, print run and costs varied, some with
// detail items; made once per run in a temporary folder and removed at exit.
inline const std::filesystem::path& SeasonFolder() {
  static const std::filesystem::path dir = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zelvora-season-XXXXXX").string();
    const std::filesystem::path made = ::mkdtemp(pattern.data());
    for (int i = 0; i < kFiles; ++i) {
      Calculation calc = testing::WorkedExampleA();
      calc.TitleLine = "Titel " + std::to_string(i);
      calc.TitleLine.resize(kTitleWidth, ' ');
      calc.InputItems[0].value = 9.9 + (i % 300) * 0.1;
      calc.InputItems[1].value = 500 + (i % 97) * 50;
      calc.InputItems[13].value = i % 3 == 0 ? 10 : 0;
      calc.InputItems[17].value = i % 5 == 0 ? 3000 : 0;
      calc.InputItems[23].value = 12;
      calc.InputItems[24].value = 5;
      if (i % 4 == 0) calc.DetailItems[1].value = 1234.5 + i;
      char name[16];
      std::snprintf(name, sizeof name, "T%07d.DAT", i);
      std::ofstream(made / name, std::ios::binary) << CalculationFileText(calc);
    }
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(dir, ignored);
    });
    return made;
  }();
  return dir;
}

}  // namespace zelvora
