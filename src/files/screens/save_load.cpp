#include "files/screens/save_load.h"

#include <string>

#include "base/cp437.h"
#include "base/file_test_result.h"
#include "files/calc_file_io.h"
#include "files/calc_file_names.h"
#include "files/file_test.h"
#include "files/screens/file_name_dialog.h"
#include "files/screens/title_selection.h"
#include "form/columns.h"
#include "form/screen_layout.h"

namespace zelvora {
namespace {

using L = ScreenLayout;

// A message of one or two rows on the cleared status lines, then one key.
void ShowMessage(App& app, const std::string& row32, const std::string& row33) {
  TextScreen& s = app.screen();
  SelectTextColours(app);
  ClearStatusLines(app);
  s.PrintAt(L::KeyBarRow1, L::LabelCol, row32);
  s.PrintAt(L::KeyBarRow2, L::LabelCol, row33);
  WaitKeyServingClock(app);
  s.ShowCursor(false);
}

std::string FailureText(int number) {
  return "Fehler-Nr. " + std::to_string(number) + " - ";
}

// The main screen drawn anew from the Calculation: frame, labels, title, key bar and both columns.
void RebuildScreen(App& app) {
  SelectTextColours(app);
  ServeClock(app);
  DrawFrame(app);
  SumDetailItems(app.calc);
  Compute(app.calc, app.engine);
  ShowColumns(app);
}

// Reads the chosen file into a copy, which replaces the Calculation only when it is valid.
void ReadChosenFile(App& app, const CalculationFileEntry& file) {
  Calculation loaded = app.calc;
  FileCheck check;
  try {
    check = ReadCalculationFile(app.dir / file.fileName, loaded);
  } catch (const PlatformFailure& failure) {
    ShowMessage(app, file.entry + " kann nicht gelesen werden",
                FailureText(failure.number) + "nicht geladen!");
    return;
  }
  if (check != FileCheck::kValid) {
    ShowMessage(app, file.entry + " ist eine falsche Kalkulationsdatei",
                Cp437("Unterverzeichnis darf nur DAT-Dateien für Kalkulation enthalten"));
    return;
  }
  ClampLoadedValues(loaded);
  app.calc = std::move(loaded);
  app.LastFileName = UpperCase437(file.entry.substr(0, kNameTextWidth));
  app.FileNameKnown = true;
  DrawKeyBar(app);
}

}  // namespace

bool SaveCalculation(App& app) {
  bool saved = true;
  if (const auto name = FileNameDialog(app)) {
    ServeClock(app);
    try {
      WriteCalculationFile(CalculationFilePath(app.dir, *name), app.calc);
      app.FileNameKnown = true;
      app.LastFileName = UpperCase437(*name);
    } catch (const PlatformFailure& failure) {
      TextScreen& s = app.screen();
      SelectTextColours(app);
      s.PrintAt(L::KeyBarRow2, L::LabelCol, FailureText(failure.number) + "nicht gesichert!");
      WaitKeyServingClock(app);
      s.ShowCursor(false);
      saved = false;
    }
  }
  DrawKeyBar(app);
  return saved;
}

void LoadCalculation(App& app) {
  SelectTextColours(app);
  ClearStatusLines(app);
  std::vector<CalculationFileEntry> list;
  try {
    list = ListCalculationFiles(app.dir);
  } catch (const PlatformFailure& failure) {
    ShowMessage(app, "Verzeichnis kann nicht gelesen werden",
                FailureText(failure.number) + "nicht geladen!");
    DrawKeyBar(app);
    return;
  }
  if (list.empty()) {
    ShowMessage(app, "Keine passenden Namen mit Maske ????????.dat gefunden!", "");
    DrawKeyBar(app);
    return;
  }
  const TitleChoice choice = TitleSelection(app, list);
  ServeClock(app);
  if (choice.key != kEsc && BASFILETEST(app.dir, choice.file.fileName) == FileTestResult::Usable) {
    ReadChosenFile(app, choice.file);
  }
  RebuildScreen(app);
}

}  // namespace zelvora
