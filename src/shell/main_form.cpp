/*
 * Drives the form in an endless loop around one field index, k. Each pass turns the value of field
 * k into text, lets BASFORMINPUT edit it, stores the clamped result and recomputes if the text
 * changed. The key that ended the edit is then looked up in a table, whose action may move k or
 * open another part of the program. The loop has no exit of its own: F10 leaves it through the
 * exception that EndProgram throws.
 */
#include "shell/internal/main_form.h"

#include <cstdio>
#include <vector>

#include "calc/pictures.h"
#include "files/screens/save_load.h"
#include "form/columns.h"
#include "form/screen_layout.h"
#include "form/unsaved_copy.h"
#include "forminput/basforminput.h"
#include "graph/screens/show_graph.h"
#include "help/screens/show_help.h"
#include "model/number_text.h"
#include "model/typed_number.h"
#include "report/screens/print_report.h"
#include "shell/internal/detail_items_editor.h"
#include "shell/startup.h"

namespace zelvora {
namespace {

using L = ScreenLayout;

constexpr int kFieldWidth = 9;

// SumDetailItems, the input column, Compute and the result column: the sequence after a changed
// entry and on F4.
void RecomputeAndShow(App& app) {
  // The detail sums go into the inputs, so this must come before the input column is drawn and
  // before Compute reads them.
  SumDetailItems(app.calc);
  ShowInputColumn(app);
  Compute(app.calc, app.engine);
  ShowResultColumn(app);
}

void ShowGraphSetting(App& app) {
  TextScreen& s = app.screen();
  s.ShowCursor(false);
  s.PrintAt(L::TitleRow, L::FrameRightCol, std::to_string(static_cast<int>(app.GraphSetting)));
}

// The actions of the keys that end the edit of input field k.
void NextField(App&, int& k) {
  // Stops at the last field instead of wrapping round to the first.
  if (k < kInputCount - 1) ++k;
}
void PreviousFieldOrTitle(App& app, int& k) {
  if (k > 0) {
    --k;
  } else {
    // k stays 0, so the first field is edited again after the title.
    EditTitleLine(app);
  }
}
void Help(App& app, int&) {
  ShowHelp(app);
}
void Title(App& app, int&) {
  EditTitleLine(app);
}
void MarginGraph(App& app, int&) {
  app.DbGraph = true;
  ShowGraph(app);
}
void Recompute(App& app, int&) {
  RecomputeAndShow(app);
}
void Save(App& app, int&) {
  // Brings the inputs up to date with the detail items before they are saved.
  SumDetailItems(app.calc);
  SaveCalculation(app);
}
void Load(App& app, int&) {
  LoadCalculation(app);
}
void Graph(App& app, int&) {
  app.DbGraph = false;
  ShowGraph(app);
}
void Report(App& app, int&) {
  PrintReport(app);
}
void PerCopy(App& app, int&) {
  UnitCalculation(app);
}
void End(App& app, int&) {
  // Comes back only when saving failed; the loop then goes on with the same field.
  Shutdown(app);
}
void RaiseGraphSetting(App& app, int&) {
  if (app.GraphSetting < kGraphSettingMax) app.GraphSetting += 1;
}
void LowerGraphSetting(App& app, int&) {
  if (app.GraphSetting > kGraphSettingMin) app.GraphSetting -= 1;
}
void DetailItems(App& app, int&) {
  DetailItemsEditor(app);
}

// Holds a reference to the key, so the key constant must outlive the table. The action gets k by
// reference and can thus choose the next field.
struct MainFormKey {
  const KeyString& key;
  void (*action)(App& app, int& k);
};

// The key dispatch of the main form. Shift-Tab, Esc and every other ending key are missing: the
// same field is edited again.
const std::vector<MainFormKey>& MainFormKeys() {
  static const std::vector<MainFormKey> keys = {
      {kEnter, NextField},
      {kDown, NextField},
      {kUp, PreviousFieldOrTitle},
      {kF1, Help},
      {kF2, Title},
      {kF3, MarginGraph},
      {kF4, Recompute},
      {kF5, Save},
      {kF6, Load},
      {kF7, Graph},
      {kF8, Report},
      {kF9, PerCopy},
      {kF10, End},
      {kPgUp, RaiseGraphSetting},
      {kPgDn, LowerGraphSetting},
      {kTab, DetailItems},
  };
  return keys;
}

}  // namespace

std::string ValueFieldText(double value) {
  std::string text = NumberText(value);
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  // The length is tested after the leading blank is gone: " 12.5" becomes "12.5" and five blanks.
  if (value == 0 || text.size() > kFieldWidth) return std::string(kFieldWidth, ' ');
  text.resize(kFieldWidth, ' ');
  return text;
}

void EditTitleLine(App& app) {
  std::string t = app.calc.TitleLine;
  // A title of any other length is replaced by blanks, which keeps position 54 inside the string
  // for the search and the replacement below.
  if (t.size() != kTitleWidth) t = std::string(kTitleWidth, ' ');
  if (t.find_first_not_of(' ', 54) == std::string::npos) {
    const LocalTime today = app.con.Now();
    char date[16];
    std::snprintf(date, sizeof date, "%02d.%02d.%04d", today.day % 100, today.month % 100,
                  today.year % 10000);
    // The date takes positions 54 to 63 counted from 0, and the last position, 64, stays blank.
    t.replace(54, 10, date);
  }
  // The ending key is ignored: whichever it was, the edited text is stored.
  BASFORMINPUT(app.con, t, L::TitleRow, L::LabelCol, L::EditColour, L::LeaveColour);
  app.screen().ShowCursor(false);
  app.calc.TitleLine = t;
}

void MainForm(App& app) {
  int k = 0;
  TextScreen& s = app.screen();
  for (;;) {
    KeepUnsavedCopy(app);
    ServeClock(app);
    ShowGraphSetting(app);

    std::string t = ValueFieldText(app.calc.InputItems[k].value);
    // Kept to compare texts, not values, after the edit; an unchanged text skips the recompute.
    const std::string before = t;
    const KeyString key = BASFORMINPUT(app.con, t, L::FirstItemRow + k, L::ValueCol, L::EditColour,
                                       L::LeaveColour, EightBitAlt::kAltKey);
    s.ShowCursor(false);
    double& value = app.calc.InputItems[k].value;
    value = ClampEntryValue(TypedNumberValue(t));
    s.ShowCursor(false);
    s.PrintAt(L::FirstItemRow + k, L::ValueCol, InputPicture(value));
    if (t != before) RecomputeAndShow(app);
    KeepUnsavedCopy(app);
    ServeClock(app);

    for (const MainFormKey& entry : MainFormKeys()) {
      if (entry.key == key) {
        // k may have changed on return, so the next pass reads its field afresh.
        entry.action(app, k);
        break;
      }
    }
  }
}

}  // namespace zelvora
