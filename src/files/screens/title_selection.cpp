#include "files/screens/internal/title_selection.h"

#include "base/cp437.h"
#include "base/messages.h"
#include "base/program_end.h"
#include "files/calc_file_io.h"
#include "form/screen_layout.h"
#include "form/unsaved_copy.h"
#include "forminput/basforminput.h"

namespace zelvora {
namespace {

using L = ScreenLayout;

constexpr int kListCol = 66;
constexpr int kListTopRow = 4;
constexpr int kSelectedRow = 29;
constexpr int kPageStep = 10;
constexpr int kHintRow = 32;
constexpr int kHintCol = 8;
constexpr int kPreviewFg = 15;
constexpr int kPreviewBg = 12;

// Rows 29 up to 4: the selected entry and the up to 25 entries before it; blanks above the first.
void DrawList(App& app, const std::vector<CalculationFileEntry>& list, int cur) {
  TextScreen& s = app.screen();
  SelectTextColours(app);
  for (int row = kSelectedRow; row >= kListTopRow; --row) {
    const int index = cur - (kSelectedRow - row);
    s.PrintAt(row, kListCol, index >= 1 ? list[index - 1].entry : std::string(kEntryWidth, ' '));
  }
}

// The first line of the file on row 2 in white on red: the title when it has 65 characters,
// otherwise a warning. An empty file shows nothing; a file that cannot be read is warned about.
void ShowTitlePreview(App& app, const CalculationFileEntry& file) {
  std::string text;
  try {
    const auto lines = ReadFileLines(app.dir / file.fileName, 1);
    if (lines.empty()) return;
    if (lines[0].length == static_cast<std::size_t>(kTitleWidth)) text = lines[0].text;
  } catch (const PlatformFailure&) {
    // Shown like a file of another kind; choosing it reports the failure.
  }
  if (text.empty()) text = Cp437(kNoCalculationFile);
  TextScreen& s = app.screen();
  s.SetColours(kPreviewFg, kPreviewBg);
  s.PrintAt(L::TitleRow, L::LabelCol, text);
  SelectTextColours(app);
}

}  // namespace

TitleChoice TitleSelection(App& app, const std::vector<CalculationFileEntry>& list) {
  TextScreen& s = app.screen();
  const int n = static_cast<int>(list.size());
  int cur = n;
  DrawList(app, list, cur);
  s.PrintAt(kHintRow, kHintCol, Cp437(kTitleSelectionHint));
  // Loading replaces what the form holds: where that is not saved, row 33 says so.
  if (HasUnsavedChanges(app)) s.PrintAt(kHintRow + 1, kHintCol, Cp437(kUnsavedReplaced));
  for (;;) {
    ServeClock(app);
    s.ShowCursor(false);
    ShowTitlePreview(app, list[cur - 1]);
    std::string field = list[cur - 1].entry;
    const KeyString key = BASFORMINPUT(app.con, field, kSelectedRow, kListCol, L::EditColour,
                                       L::LeaveColour, EightBitAlt::kAltKey);
    SelectTextColours(app);
    if (key == kF10 || key == kEnter || key == kEsc) return {list[cur - 1], key};
    const int before = cur;
    if (key == kUp) {
      if (cur > 1) --cur;
    } else if (key == kPgUp) {
      cur = cur > kPageStep ? cur - kPageStep : 1;
    } else if (key == kDown) {
      if (cur < n) ++cur;
    } else if (key == kPgDn) {
      cur = cur < n - kPageStep ? cur + kPageStep : n;
    }
    // Any other ending key changes nothing; the next edit shows the entry's own text again.
    if (cur != before) DrawList(app, list, cur);
  }
}

}  // namespace zelvora
