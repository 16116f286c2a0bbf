/*
 * Runs a graph request from fresh results to the drawing. ShowGraph recomputes, checks which graph
 * kinds have data and gives up with a message if neither has. Otherwise GraphDialog collects two
 * letters, one for the axis and one for the scale, and DrawGraph gets the finished choice.
 */
#include "graph/screens/show_graph.h"

#include <string>

#include "base/cp437.h"
#include "base/messages.h"
#include "form/columns.h"
#include "form/screen_layout.h"
#include "forminput/basforminput.h"
#include "graph/screens/internal/draw_graph.h"

namespace zelvora {
namespace {

using L = ScreenLayout;

constexpr int kAnswerCol = 43;

char Capital(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The warning that one graph kind lacks data, one key, and row 32 blank again.
void WarnLacking(App& app, std::string_view which) {
  TextScreen& s = app.screen();
  s.Locate(L::KeyBarRow1, L::LabelCol);
  s.ShowCursor(true);
  s.Print(Cp437(Fill(kGraphKindLacking, which)));
  WaitKeyServingClock(app);
  s.ShowCursor(false);
  s.PrintAt(L::KeyBarRow1, 1, std::string(79, ' '));
}

void WriteDialogRows(App& app) {
  TextScreen& s = app.screen();
  s.ShowCursor(false);
  s.PrintAt(L::KeyBarRow1, L::LabelCol, Cp437(kGraphAxisPrompt) + Cp437(kGraphShowKey));
  s.PrintAt(L::KeyBarRow2, L::LabelCol, Cp437(kGraphScalePrompt) + Cp437(kGraphEndKey));
}

}  // namespace

std::optional<GraphChoice> GraphDialog(App& app, const GraphDataCheck& check) {
  // ShowGraph has already turned away the case where both kinds lack data, so from there at most
  // one warning appears.
  if (check.PriceGraphLacking) WarnLacking(app, kPriceGraph);
  if (check.QuantityGraphLacking) WarnLacking(app, kQuantityGraph);
  WriteDialogRows(app);

  // A blank is no valid answer, so F10 works only after both rows have been filled in.
  char axis = ' ', scale = ' ';
  int row = L::KeyBarRow1;
  std::string field = " ";
  for (;;) {
    const KeyString key = BASFORMINPUT(app.con, field, row, kAnswerCol, L::EditColour,
                                       L::LeaveColour, EightBitAlt::kAltKey);
    if (key == kEsc) break;
    ServeClock(app);
    app.screen().ShowCursor(false);
    (row == L::KeyBarRow1 ? axis : scale) = Capital(field[0]);

    // L with S returns axis item 0 per copy, V with G item 1 with totals. An unknown letter or a
    // kind without data falls through, and the dialog reads on in the same row.
    if (key == kF10 && (scale == 'G' || scale == 'S')) {
      GraphChoice choice{app.DbGraph, 0, scale == 'S'};
      if (axis == 'L' && !check.PriceGraphLacking) return choice;
      if (axis == 'V' && !check.QuantityGraphLacking) {
        choice.XItem = 1;
        return choice;
      }
    } else if (key == kUp && row == L::KeyBarRow2) {
      row = L::KeyBarRow1;
      // The one edit field serves both rows, so it is reloaded with the letter stored for the row
      // being entered.
      field = std::string(1, axis);
    } else if ((key == kDown || key == kEnter) && row == L::KeyBarRow1) {
      row = L::KeyBarRow2;
      field = std::string(1, scale);
    }
  }
  // Only Esc leads here. After a choice, DrawGraph brings the key bar back itself.
  DrawKeyBar(app);
  return std::nullopt;
}

void ShowGraph(App& app) {
  Compute(app.calc, app.engine);
  ShowResultColumn(app);
  ClearStatusLines(app);
  const GraphDataCheck check = CheckGraphData(app.calc, app.DbGraph);
  if (check.PriceGraphLacking && check.QuantityGraphLacking) {
    ShowGraphMessage(app, kGraphDataLacking);
    return;
  }
  if (const auto choice = GraphDialog(app, check)) DrawGraph(app, *choice);
}

}  // namespace zelvora
