/*
 * Writes over the lower key bar row, discards the awaited key and leaves the text standing.
 */
#include "form/failure_notice.h"

#include "form/screen_layout.h"

namespace zelvora {

void ShowFailureAndGoOn(App& app, const std::string& text) {
  TextScreen& s = app.screen();
  SelectTextColours(app);
  s.PrintAt(ScreenLayout::KeyBarRow2, ScreenLayout::LabelCol, text);
  s.ShowCursor(true);
  WaitKeyServingClock(app);
  s.ShowCursor(false);
}

}  // namespace zelvora
