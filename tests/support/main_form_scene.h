// The main form drawn on a fresh 43-row screen, as the program shows it between two keys: the
// starting point of the scenario tests of the screens that the form's keys open.
#pragma once

#include "form/app.h"
#include "form/columns.h"
#include "form/screen_layout.h"

namespace zelvora::testing {

inline void ShowMainForm(App& app) {
  TextScreen& s = app.screen();
  s.SetMode(ScreenLayout::ScreenRows);
  SelectTextColours(app);
  s.Clear();
  RebuildForm(app);
}

}  // namespace zelvora::testing
