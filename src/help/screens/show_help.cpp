#include "help/screens/show_help.h"

#include <filesystem>
#include <optional>
#include <string>

#include "base/cp437.h"
#include "base/messages.h"
#include "form/columns.h"
#include "form/screen_layout.h"
#include "help/help_file.h"

namespace zelvora {
namespace {

using L = ScreenLayout;

constexpr int kLinesPerPage = 20;
constexpr int kMissingRow = 15;
constexpr char kHorizontal = static_cast<char>(196);

// Waits until F1 or Esc is pressed, keeping the clock running; other keys are taken and ignored.
KeyString WaitForPageKey(App& app) {
  for (;;) {
    const KeyString key = WaitKeyServingClock(app);
    if (key == kF1 || key == kEsc) return key;
  }
}

void ShowMissingHelp(App& app) {
  ClearHelpArea(app);
  SelectTextColours(app);
  TextScreen& s = app.screen();
  s.ShowCursor(false);
  s.PrintAt(kMissingRow, L::LabelCol, Cp437(kHelpFileMissing));
  WaitKeyServingClock(app);
}

// Shows the file page by page as it is read; only the line being shown is held.
void ShowHelpPages(App& app, const std::filesystem::path& file) {
  HelpFileReader help(file);
  TextScreen& s = app.screen();
  ClearHelpArea(app);
  s.SetColours(L::HelpFg, L::TextBg);
  int row = L::FirstItemRow;
  int count = 1;
  std::string line;
  while (help.NextLine(line)) {
    s.ShowCursor(false);
    s.PrintAt(row, L::LabelCol, line);
    ++row;
    ++count;
    if (count == kLinesPerPage + 1) {
      const KeyString key = WaitForPageKey(app);
      ClearHelpArea(app);
      row = L::FirstItemRow;
      count = 1;
      if (key == kEsc) break;
    }
  }
  // A last page that is only partly filled is still on the screen.
  if (count >= 2 && count <= kLinesPerPage) WaitForPageKey(app);
}

}  // namespace

void ClearHelpArea(App& app) {
  TextScreen& s = app.screen();
  const std::string blanks(kHelpLineWidth, ' ');
  for (int row = L::FirstItemRow; row <= L::LastItemRow; ++row) {
    s.ShowCursor(false);
    s.PrintAt(row, L::LabelCol, blanks);
  }
  s.PrintAt(L::FrameTopRow, L::FrameMidCol, std::string(1, kHorizontal));
  s.PrintAt(L::FrameBottomRow, L::FrameMidCol, std::string(1, kHorizontal));
}

void ShowHelp(App& app) {
  const std::optional<std::filesystem::path> file = FindHelpFile(app.dir);
  if (!file) {
    ShowMissingHelp(app);
  } else {
    ShowHelpPages(app, *file);
  }
  SelectTextColours(app);
  RebuildForm(app);
}

}  // namespace zelvora
