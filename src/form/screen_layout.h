// The screen layout of the main form, and the screen pieces other parts redraw: the frame with
// its labels, the function-key bar, the cleared status lines and the clock.
#pragma once

#include "form/app.h"

namespace zelvora {

struct ScreenLayout {
  static constexpr int TitleRow = 2;
  static constexpr int FrameTopRow = 3;
  static constexpr int FirstItemRow = 4;
  static constexpr int LastItemRow = 29;
  static constexpr int FrameBottomRow = 30;
  static constexpr int KeyBarRow1 = 32;
  static constexpr int KeyBarRow2 = 33;
  static constexpr int FrameLeftCol = 2;
  static constexpr int LabelCol = 4;
  static constexpr int ValueCol = 28;
  static constexpr int ResultLabelCol = 40;
  static constexpr int ResultValueCol = 61;
  static constexpr int FrameRightCol = 79;
  static constexpr int FrameMidCol = 38;
  static constexpr int TextFg = 15;
  static constexpr int TextBg = 1;
  static constexpr int HelpFg = 14;
  static constexpr int EditColour = 79;
  static constexpr int LeaveColour = 31;
  static constexpr int KeyBarBg = 12;
  static constexpr int ScreenRows = 43;
  static constexpr int ShellRows = 25;
};

// Selects the normal colours, white on blue.
void SelectTextColours(App& app);

// Frame, the 26 input and 26 result labels, the title line and the key bar, cursor hidden.
void DrawFrame(App& app);
// The function-key bar on rows 32 and 33, in white on KeyBarBg; then white on blue again.
void DrawKeyBar(App& app);
// Rows 32 and 33 blank from column 1 (79 blanks each), cursor hidden.
void ClearStatusLines(App& app);
// Writes the time of day at (2, 70) and puts the cursor back, visible or hidden as it was.
void ShowClock(App& app);
// An event point: shows the clock when it runs and the second has changed since it was last shown.
void ServeClock(App& app);
// Waits for one key while serving the clock (a waiting loop that polls the keyboard).
KeyString WaitKeyServingClock(App& app);

}  // namespace zelvora
