// A main screen on a VirtualConsole in a fresh working directory, for the dialog scenarios.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/cp437.h"
#include "console/virtual_console.h"
#include "files/calc_file_format.h"
#include "files/file_fixture.h"
#include "form/app.h"
#include "form/screen_layout.h"
#include "support/temp_dir.h"

namespace zelvora::testing {

constexpr int kWhiteOnBlue = 31;
constexpr int kWhiteOnRed = 79;
constexpr int kTitlePreview = 12 * 16 + 15;  // foreground 15 on background 12

// The rows of the function-key bar as RowText gives them (columns 4 to 77 of 80).
inline const std::string kKeyBarRow1 =
    "   F1 = Hilfe   F2 = Titel    F3 = DB-Grafik    F4 = Rechnen    F5  = Sichern   ";
inline const std::string kKeyBarRow2 =
    "   F6 = Laden   F7 = Grafik   F8 = Drucken      F9 = Stück-R    F10 = Ende      ";

struct FilesScene {
  TempDir dir;
  VirtualConsole con;
  App app{con, dir.path()};

  FilesScene() {
    con.Screen().SetMode(ScreenLayout::ScreenRows);
    SelectTextColours(app);
    con.Screen().Clear();
    app.calc.TitleLine = std::string(kTitleWidth, '=');
    // The scene's calculation counts as the one last loaded or saved.
    app.unsaved.savedText = CalculationFileText(app.calc);
    DrawFrame(app);
  }
  const TextScreen& Screen() const { return con.Screen(); }
  std::string Row(int row) const { return con.Screen().RowText(row); }
  // A calculation file in the working directory.
  void File(const std::string& name, const std::string& bytes) const {
    WriteBytes(dir.path() / name, bytes);
  }
};

// A calculation with the given title (padded to 65) and first input value.
inline Calculation TitledCalculation(const std::string& title, double price = 0) {
  Calculation calc = NewCalculation();
  calc.TitleLine = Cp437(title);
  calc.TitleLine.resize(kTitleWidth, ' ');
  calc.InputItems[Input::kLadenpreis].value = price;
  return calc;
}

inline std::string TitledFile(const std::string& title, double price = 0) {
  return CalculationFileText(TitledCalculation(title, price));
}

}  // namespace zelvora::testing
