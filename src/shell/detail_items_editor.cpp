#include "shell/internal/detail_items_editor.h"

#include "base/cp437.h"
#include "base/messages.h"
#include "calc/pictures.h"
#include "form/columns.h"
#include "form/screen_layout.h"
#include "form/unsaved_copy.h"
#include "forminput/basforminput.h"
#include "model/typed_number.h"
#include "shell/internal/main_form.h"

namespace zelvora {
namespace {

using L = ScreenLayout;

// Detail item i stands on row 3 + i, so item 1 shares the row of InputItems 0.
int DetailRow(int i) {
  return L::FirstItemRow - 1 + i;
}

bool EndsEditor(const KeyString& key) {
  return key == kF10 || key == kEsc;
}

// The hint line in place of the key bar, the 20 labels with the separator below them, and the
// 20 amounts, all over the left half of the form.
void ShowDetailItems(App& app) {
  TextScreen& s = app.screen();
  ClearStatusLines(app);
  SelectTextColours(app);
  // Where the terminal keeps F10 for its menu, the line names Alt-0 beside it.
  const bool f10Kept = app.con.KeysTheTerminalKeeps().f10;
  s.PrintAt(L::KeyBarRow1, L::LabelCol, Cp437(f10Kept ? kDetailItemsHintAlt0 : kDetailItemsHint));
  for (int i = 1; i <= kDetailCount; ++i) {
    s.PrintAt(DetailRow(i), L::LabelCol, app.calc.DetailItems[i].label);
  }
  s.PrintAt(DetailRow(kDetailCount + 1), L::LabelCol, DetailSeparator());
  for (int i = 1; i <= kDetailCount; ++i) {
    s.ShowCursor(false);
    s.PrintAt(DetailRow(i), L::ValueCol, InputPicture(app.calc.DetailItems[i].value));
  }
}

// Edits the label of item i; the edited text is stored at once.
KeyString EditLabel(App& app, int i) {
  std::string label = app.calc.DetailItems[i].label;
  const KeyString key =
      BASFORMINPUT(app.con, label, DetailRow(i), L::LabelCol, L::EditColour, L::LeaveColour);
  app.calc.DetailItems[i].label = label;
  return key;
}

// Edits the amount of item i like an input value of the form; the entry value rule applies.
KeyString EditAmount(App& app, int i) {
  double& amount = app.calc.DetailItems[i].value;
  std::string text = ValueFieldText(amount);
  const KeyString key = BASFORMINPUT(app.con, text, DetailRow(i), L::ValueCol, L::EditColour,
                                     L::LeaveColour, EightBitAlt::kAltKey);
  TextScreen& s = app.screen();
  s.ShowCursor(false);
  amount = ClampEntryValue(TypedNumberValue(text));
  s.PrintAt(DetailRow(i), L::ValueCol, InputPicture(amount));
  return key;
}

// Folds the sums into the inputs and brings the main form back with fresh results.
void CloseDetailItems(App& app) {
  SumDetailItems(app.calc);
  SelectTextColours(app);
  RebuildForm(app);
}

}  // namespace

void DetailItemsEditor(App& app) {
  ShowDetailItems(app);
  int i = 1;
  for (;;) {
    ServeClock(app);
    const KeyString labelKey = EditLabel(app, i);
    KeepUnsavedCopy(app);
    if (EndsEditor(labelKey)) break;
    ServeClock(app);
    const KeyString key = EditAmount(app, i);
    KeepUnsavedCopy(app);
    if (EndsEditor(key)) break;
    if (key == kEnter || key == kDown || key == kTab) {
      if (i < kDetailCount) ++i;
    } else if (key == kUp || key == kShiftTab) {
      if (i > 1) --i;
    }
  }
  CloseDetailItems(app);
}

}  // namespace zelvora
