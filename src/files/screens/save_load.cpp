#include "files/screens/save_load.h"

#include <string>

#include "base/cp437.h"
#include "base/file_check_result.h"
#include "base/messages.h"
#include "files/calc_file_io.h"
#include "files/calc_file_names.h"
#include "files/file_check.h"
#include "files/screens/file_name_dialog.h"
#include "files/screens/title_selection.h"
#include "form/columns.h"
#include "form/failure_notice.h"
#include "form/screen_layout.h"

namespace zelvora {
namespace {

using L = ScreenLayout;

constexpr int kLightGrey = 7;

// A message on the two cleared status lines, the second in the colours given (white on blue
// unless said otherwise), then one key. The cursor stands visible behind the second row while
// the message waits, as the clock leaves it, so the state is the same whether or not the clock
// ticks meanwhile.
void ShowMessage(App& app, const std::string& row32, const std::string& row33,
                 int row33Fg = L::TextFg) {
  TextScreen& s = app.screen();
  SelectTextColours(app);
  ClearStatusLines(app);
  s.PrintAt(L::KeyBarRow1, L::LabelCol, row32);
  s.SetColours(row33Fg, L::TextBg);
  s.PrintAt(L::KeyBarRow2, L::LabelCol, row33);
  SelectTextColours(app);
  s.ShowCursor(true);
  WaitKeyServingClock(app);
  s.ShowCursor(false);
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
    ShowMessage(app, Fill(Cp437(kFileUnreadable), file.entry),
                Cp437(Fill(kNotLoaded, std::to_string(failure.number))));
    return;
  }
  if (check != FileCheck::kValid) {
    ShowMessage(app, Fill(Cp437(kWrongCalculationFile), file.entry), Cp437(kOnlyCalculationFiles));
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
      ShowFailureAndGoOn(app, Cp437(Fill(kNotSaved, std::to_string(failure.number))));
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
    ShowMessage(app, Cp437(kDirectoryUnreadable),
                Cp437(Fill(kNotLoaded, std::to_string(failure.number))));
    DrawKeyBar(app);
    return;
  }
  if (list.empty()) {
    ShowMessage(app, Cp437(kNoMatchingNames), Cp437(kAllFilesDeleted), kLightGrey);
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
