/*
 * Draws the fixed parts of the main form and keeps its clock going while a screen waits for a key.
 * DrawFrame ends with the key bar, which ends by selecting the normal colours, so a caller goes on
 * in those. The clock works by polling: a waiting loop calls ServeClock again and again, and the
 * time is written only when app.clock reports a second not yet shown.
 */
#include "form/screen_layout.h"

#include <cstdio>

#include "base/cp437.h"

namespace zelvora {
namespace {

using L = ScreenLayout;

// Box-drawing codes of code page 437. They lie above 127, hence the explicit cast for platforms
// where char is signed.
constexpr char kVertical = static_cast<char>(179);
constexpr char kTopRight = static_cast<char>(191);
constexpr char kBottomLeft = static_cast<char>(192);
constexpr char kBottomTee = static_cast<char>(193);
constexpr char kTopTee = static_cast<char>(194);
constexpr char kHorizontal = static_cast<char>(196);
constexpr char kBottomRight = static_cast<char>(217);
constexpr char kTopLeft = static_cast<char>(218);

// 01:02:03 gives 3723. A time of day never gives -1, the value Clock uses for "nothing shown yet".
int SecondOfDay(const LocalTime& t) {
  return t.hour * 3600 + t.minute * 60 + t.second;
}

}  // namespace

void SelectTextColours(App& app) {
  app.screen().SetColours(L::TextFg, L::TextBg);
}

// Sets no colours before the key bar: frame, labels and title appear in those in force at the
// call.
void DrawFrame(App& app) {
  TextScreen& s = app.screen();
  s.ShowCursor(false);
  const auto ch = [](char c) { return std::string(1, c); };
  s.PrintAt(L::FrameTopRow, L::FrameLeftCol, ch(kTopLeft));
  // The 76 characters fill columns 3 to 78; the tee at column 38 comes afterwards because it
  // replaces one of them.
  s.PrintAt(L::FrameTopRow, L::FrameLeftCol + 1, std::string(76, kHorizontal));
  s.PrintAt(L::FrameTopRow, L::FrameMidCol, ch(kTopTee));
  s.PrintAt(L::FrameTopRow, L::FrameRightCol, ch(kTopRight));
  s.PrintAt(L::FrameBottomRow, L::FrameLeftCol, ch(kBottomLeft));
  s.PrintAt(L::FrameBottomRow, L::FrameLeftCol + 1, std::string(76, kHorizontal));
  s.PrintAt(L::FrameBottomRow, L::FrameMidCol, ch(kBottomTee));
  s.PrintAt(L::FrameBottomRow, L::FrameRightCol, ch(kBottomRight));
  for (int row = L::FirstItemRow; row <= L::LastItemRow; ++row) {
    for (int col : {L::FrameLeftCol, L::FrameMidCol, L::FrameRightCol}) {
      s.PrintAt(row, col, ch(kVertical));
    }
  }
  for (int k = 0; k < kInputCount; ++k) {
    s.PrintAt(L::FirstItemRow + k, L::LabelCol, app.calc.InputItems[k].label);
    s.PrintAt(L::FirstItemRow + k, L::ResultLabelCol, app.calc.ResultItems[k].label);
  }
  s.PrintAt(L::TitleRow, L::LabelCol, app.calc.TitleLine);
  DrawKeyBar(app);
}

void DrawKeyBar(App& app) {
  TextScreen& s = app.screen();
  s.SetColours(L::TextFg, L::KeyBarBg);
  s.PrintAt(L::KeyBarRow1, L::LabelCol,
            Cp437("F1 = Hilfe   F2 = Titel    F3 = DB-Grafik    F4 = Rechnen    F5  = Sichern"));
  s.PrintAt(L::KeyBarRow2, L::LabelCol,
            Cp437("F6 = Laden   F7 = Grafik   F8 = Drucken      F9 = Stück-R    F10 = Ende   "));
  SelectTextColours(app);
}

void ClearStatusLines(App& app) {
  TextScreen& s = app.screen();
  s.ShowCursor(false);
  s.PrintAt(L::KeyBarRow1, 1, std::string(79, ' '));
  s.PrintAt(L::KeyBarRow2, 1, std::string(79, ' '));
}

void ShowClock(App& app) {
  TextScreen& s = app.screen();
  const int row = s.CursorRow();
  const int col = s.CursorCol();
  const bool visible = s.CursorVisible();
  const LocalTime now = app.con.Now();
  s.ShowCursor(false);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour % 100, now.minute % 100,
                now.second % 100);
  s.PrintAt(L::TitleRow, 70, text);
  // The cursor goes back where it was, hidden if it was (as on the help pages).
  s.Locate(row, col);
  s.ShowCursor(visible);
  // Uses the same reading as the printed text, so the second recorded is the one on the screen.
  app.clock.Shown(SecondOfDay(now));
}

void ServeClock(App& app) {
  if (!app.clock.Running() || app.con.InGraphicsMode()) return;
  if (app.clock.Due(SecondOfDay(app.con.Now()))) ShowClock(app);
}

KeyString WaitKeyServingClock(App& app) {
  for (;;) {
    ServeClock(app);
    if (auto key = app.con.PollKey()) return *key;
  }
}

}  // namespace zelvora
