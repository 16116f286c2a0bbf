#include "shell/main_form.h"

#include <cstdio>

#include "calc/pictures.h"
#include "files/screens/save_load.h"
#include "form/columns.h"
#include "form/screen_layout.h"
#include "forminput/basforminput.h"
#include "graph/screens/show_graph.h"
#include "help/screens/show_help.h"
#include "model/number_text.h"
#include "report/screens/print_report.h"
#include "shell/detail_items_editor.h"
#include "shell/startup.h"

namespace zelvora {
namespace {

using L = ScreenLayout;

constexpr int kFieldWidth = 9;

// SumDetailItems, the input column, Compute and the result column: the sequence after a changed
// entry and on F4.
void RecomputeAndShow(App& app) {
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

}  // namespace

std::string ValueFieldText(double value) {
  std::string text = NumberText(value);
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  if (value == 0 || text.size() > kFieldWidth) return std::string(kFieldWidth, ' ');
  text.resize(kFieldWidth, ' ');
  return text;
}

void EditTitleLine(App& app) {
  std::string t = app.calc.TitleLine;
  if (t.size() != kTitleWidth) t = std::string(kTitleWidth, ' ');
  if (t.find_first_not_of(' ', 54) == std::string::npos) {
    const LocalTime today = app.con.Now();
    char date[16];
    std::snprintf(date, sizeof date, "%02d.%02d.%04d", today.day % 100, today.month % 100,
                  today.year % 10000);
    t.replace(54, 10, date);
  }
  BASFORMINPUT(app.con, t, L::TitleRow, L::LabelCol, L::EditColour, L::LeaveColour);
  app.screen().ShowCursor(false);
  app.calc.TitleLine = t;
}

void MainForm(App& app) {
  int k = 0;
  TextScreen& s = app.screen();
  for (;;) {
    ServeClock(app);
    ShowGraphSetting(app);

    std::string t = ValueFieldText(app.calc.InputItems[k].value);
    const std::string before = t;
    const KeyString key =
        BASFORMINPUT(app.con, t, L::FirstItemRow + k, L::ValueCol, L::EditColour, L::LeaveColour);
    s.ShowCursor(false);
    double& value = app.calc.InputItems[k].value;
    value = ClampEntryValue(NumberValue(t));
    s.ShowCursor(false);
    s.PrintAt(L::FirstItemRow + k, L::ValueCol, InputPicture(value));
    if (t != before) RecomputeAndShow(app);
    ServeClock(app);

    if (key == kEnter || key == kDown) {
      if (k < kInputCount - 1) ++k;
    } else if (key == kUp) {
      if (k > 0) {
        --k;
      } else {
        EditTitleLine(app);
      }
    } else if (key == kF1) {
      ShowHelp(app);
    } else if (key == kF2) {
      EditTitleLine(app);
    } else if (key == kF3) {
      app.DbGraph = true;
      ShowGraph(app);
    } else if (key == kF4) {
      RecomputeAndShow(app);
    } else if (key == kF5) {
      SumDetailItems(app.calc);
      SaveCalculation(app);
    } else if (key == kF6) {
      LoadCalculation(app);
    } else if (key == kF7) {
      app.DbGraph = false;
      ShowGraph(app);
    } else if (key == kF8) {
      PrintReport(app);
    } else if (key == kF9) {
      UnitCalculation(app);
    } else if (key == kF10) {
      Shutdown(app);
    } else if (key == kPgUp) {
      if (app.GraphSetting < kGraphSettingMax) app.GraphSetting += 1;
    } else if (key == kPgDn) {
      if (app.GraphSetting > kGraphSettingMin) app.GraphSetting -= 1;
    } else if (key == kTab) {
      DetailItemsEditor(app);
    }
    // Shift-Tab, Esc and every other ending key: the same field is edited again.
  }
}

}  // namespace zelvora
