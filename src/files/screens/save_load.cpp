#include "files/screens/save_load.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "base/cp437.h"
#include "base/file_check_result.h"
#include "base/messages.h"
#include "files/calc_file_io.h"
#include "files/calc_file_names.h"
#include "files/emergency_file.h"
#include "files/file_check.h"
#include "files/screens/internal/file_name_dialog.h"
#include "files/screens/internal/title_selection.h"
#include "form/columns.h"
#include "form/failure_notice.h"
#include "form/screen_layout.h"
#include "form/unsaved_copy.h"

namespace zelvora {
namespace {

using L = ScreenLayout;

constexpr int kLightGrey = 7;

// A message on the two cleared status lines, the second in the colours given (white on blue
// unless said otherwise), then one key. The cursor stands visible behind the second row while
// the message waits, as the clock leaves it, so the state is the same whether or not the clock
// ticks meanwhile.
void ShowMessage(App& app, const std::string& row32, const std::string& row33,
                 int row33Fg = L::TextFg, int row32Bg = L::TextBg) {
  TextScreen& s = app.screen();
  SelectTextColours(app);
  ClearStatusLines(app);
  s.SetColours(L::TextFg, row32Bg);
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

void ReportUnreadableFile(App& app, const std::string& entry, const PlatformFailure& failure) {
  ShowMessage(app, Fill(Cp437(kFileUnreadable), entry),
              Cp437(Fill(kNotLoaded, std::to_string(failure.number))));
}

void ReportBadCalculationFile(App& app, const std::string& entry) {
  ShowMessage(app, Fill(Cp437(kWrongCalculationFile), entry), Cp437(kOnlyCalculationFiles));
}

// A calculation read from a file becomes the current one: its values admitted like typed ones,
// its name remembered when there is one, the key bar drawn again.
void TakeLoadedCalculation(App& app, Calculation loaded, const std::optional<std::string>& name) {
  ClampLoadedValues(loaded);
  app.calc = std::move(loaded);
  if (name) {
    app.LastFileName = *name;
    app.FileNameKnown = true;
  }
  DrawKeyBar(app);
}

// Reads the chosen file into a copy, which replaces the Calculation only when it is valid.
// Returns whether it did.
bool ReadChosenFile(App& app, const CalculationFileEntry& file) {
  Calculation loaded = app.calc;
  FileCheck check;
  try {
    check = ReadCalculationFile(app.dir / file.fileName, loaded);
  } catch (const PlatformFailure& failure) {
    ReportUnreadableFile(app, file.entry, failure);
    return false;
  }
  if (check != FileCheck::kValid) {
    ReportBadCalculationFile(app, file.entry);
    return false;
  }
  TakeLoadedCalculation(app, std::move(loaded), UpperCase437(file.entry.substr(0, kNameTextWidth)));
  return true;
}

// A J/N question on row 32 with the copy it is about on row 33: J or N in either case, Esc for
// N; other keys are taken and ignored.
bool AskAboutCopy(App& app, std::string_view question, const std::string& copyLine) {
  TextScreen& s = app.screen();
  SelectTextColours(app);
  ClearStatusLines(app);
  s.PrintAt(L::KeyBarRow2, L::LabelCol, copyLine);
  s.PrintAt(L::KeyBarRow1, L::LabelCol, Cp437(question));
  s.ShowCursor(true);
  for (;;) {
    const KeyString key = WaitKeyServingClock(app);
    if (key == KeyString::Char('J') || key == KeyString::Char('j')) return true;
    if (key == KeyString::Char('N') || key == KeyString::Char('n') || key == kEsc) return false;
  }
}

// A copy's name as a list entry: "ZELVORA .SAV" for an 8.3 name, other names as they are.
std::string CopyEntry(const std::string& name) {
  const std::size_t dot = name.find('.');
  if (dot == 0 || dot == std::string::npos || dot > kNameTextWidth || name.size() - dot != 4) {
    return name;
  }
  std::string entry = name.substr(0, dot);
  entry.resize(kNameTextWidth, ' ');
  return entry + name.substr(dot);
}

// Row 33 under a question about a copy: its name, when it was written and its title.
std::string CopyLine(const EmergencyCopyFile& file, const Calculation& calc) {
  const std::time_t written = static_cast<std::time_t>(file.written / 1000000000LL);
  std::tm local{};
  ::localtime_r(&written, &local);
  char when[64];
  std::snprintf(when, sizeof when, "%02d.%02d.%04d %02d:%02d", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900, local.tm_hour, local.tm_min);
  std::string title = calc.TitleLine;
  title.erase(title.find_last_not_of(' ') + 1);
  std::string line = Fill(Fill(Cp437(kCopyWritten), file.name), when) + title;
  line.resize(std::min<std::size_t>(line.size(), L::FrameRightCol - L::LabelCol + 1));
  return line;
}

enum class CopyOutcome { kRestored, kGone, kKept };

// One copy: a file that is no calculation is reported and removed, one that cannot be read is
// reported and kept. A calculation is offered: J restores it (the file stays until the
// calculation is saved), N asks again whether it is to be thrown away.
CopyOutcome OfferCopy(App& app, const EmergencyCopyFile& file) {
  // Held from here on, so that a run starting meanwhile does not offer it too.
  if (!HoldRestoredCopy(file.file)) return CopyOutcome::kKept;
  const std::string entry = CopyEntry(file.name);
  EmergencyCopy copy;
  try {
    copy = ReadEmergencyCopy(file.file);
  } catch (const PlatformFailure& failure) {
    ReportUnreadableFile(app, entry, failure);
    ReleaseRestoredCopy(false);
    return CopyOutcome::kKept;
  }
  if (copy.check != FileCheck::kValid) {
    ReportBadCalculationFile(app, entry);
    ReleaseRestoredCopy(true);
    return CopyOutcome::kGone;
  }
  const std::string line = CopyLine(file, copy.calc);
  for (;;) {
    if (AskAboutCopy(app, kRestorePrompt, line)) {
      app.screen().ShowCursor(false);
      ClearStatusLines(app);
      TakeLoadedCalculation(app, std::move(copy.calc), copy.name);
      RebuildScreen(app);
      return CopyOutcome::kRestored;
    }
    if (AskAboutCopy(app, kDiscardPrompt, line)) {
      ReleaseRestoredCopy(true);
      return CopyOutcome::kGone;
    }
  }
}

}  // namespace

void OfferEmergencyCopy(App& app) {
  for (const EmergencyCopyFile& file : FindEmergencyCopies(app.dir)) {
    if (OfferCopy(app, file) == CopyOutcome::kRestored) break;
  }
  app.screen().ShowCursor(false);
  ClearStatusLines(app);
  DrawKeyBar(app);
}

bool SaveCalculation(App& app) {
  bool saved = true;
  const FileNameAnswer answer = FileNameDialog(app);
  if (answer.kind == FileNameAnswer::Kind::kIllegal) saved = false;
  if (answer.kind == FileNameAnswer::Kind::kName) {
    ServeClock(app);
    try {
      WriteCalculationFile(CalculationFilePath(app.dir, answer.name), app.calc);
      app.FileNameKnown = true;
      app.LastFileName = UpperCase437(answer.name);
      NoteCalculationSaved(app);
      ReleaseRestoredCopy(true);  // the restored calculation is safe in a file now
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
    ShowMessage(app, Cp437(kNoMatchingNames), Cp437(kAllFilesDeleted), kLightGrey, L::KeyBarBg);
    DrawKeyBar(app);
    return;
  }
  const TitleChoice choice = TitleSelection(app, list);
  bool loaded = false;
  ServeClock(app);
  // A file that may be read is loaded whether or not it may be written (installed examples).
  const int test = BASFILETEST(app.dir, choice.file.fileName);
  if (choice.key != kEsc && (test == FileTestResult::Usable || test == FileTestResult::ReadOnly)) {
    loaded = ReadChosenFile(app, choice.file);
  }
  RebuildScreen(app);
  // What was loaded, with its detail sums folded in, is what an emergency save compares with.
  if (loaded) NoteCalculationSaved(app);
}

}  // namespace zelvora
