#include "graph/screens/internal/draw_graph.h"

#include <exception>
#include <string>

#include "base/cp437.h"
#include "base/messages.h"
#include "files/replace_files.h"
#include "form/columns.h"
#include "form/screen_layout.h"
#include "png/png_writer.h"

namespace zelvora {
namespace {

using L = ScreenLayout;

// The clock is suspended and the display shows the graphics page.
void EnterGraphScreen(App& app) {
  app.clock.Suspend();
  app.screen().ShowCursor(false);
  app.con.SetGraphicsMode(true);
}

// F10, Esc or Enter closes the graph; every other key is read and ignored. ReadKey presents the
// page before it waits.
void WaitForClosingKey(App& app) {
  for (;;) {
    const KeyString key = app.con.ReadKey();
    if (key == kF10 || key == kEsc || key == kEnter) return;
  }
}

// Text mode of 43 rows in white on blue, cleared; frame, labels, title and key bar; both columns
// computed and drawn; the clock resumed and shown at the next event point.
void LeaveGraphScreen(App& app) {
  app.con.SetGraphicsMode(false);
  TextScreen& s = app.screen();
  s.SetMode(L::ScreenRows);
  SelectTextColours(app);
  s.Clear();
  RebuildForm(app);
  app.clock.Resume();
}

}  // namespace

bool SaveGraphPng(const std::filesystem::path& dir, const GraphicsPage& page) {
  const std::filesystem::path path = dir / kGraphPngName;
  std::string bytes;
  try {
    bytes = EncodePng(page);
  } catch (const std::exception&) {
    return false;
  }
  try {
    ReplaceFile(path, bytes);
  } catch (const PlatformFailure&) {
    return false;
  }
  return true;
}

void ShowGraphMessage(App& app, std::string_view utf8Message) {
  TextScreen& s = app.screen();
  ClearStatusLines(app);
  s.Locate(L::KeyBarRow1, L::LabelCol);
  s.ShowCursor(true);
  s.Print(Cp437(utf8Message));
  WaitKeyServingClock(app);
  s.ShowCursor(false);
  DrawKeyBar(app);
}

void DrawGraph(App& app, const GraphChoice& choice) {
  double& input = app.calc.InputItems[choice.XItem].value;
  const double saved = input;
  const GraphRange range = ComputeGraphRange(app.calc, app.engine, choice);
  if (!GraphRangeUsable(range)) {
    input = saved;
    Compute(app.calc, app.engine);
    ShowResultColumn(app);
    ShowGraphMessage(app, kGraphDataLacking);
    return;
  }

  EnterGraphScreen(app);
  GraphicsPage& page = app.con.Graphics();
  DrawGraphPage(page, app.calc, app.engine, choice, app.GraphSetting, range);
  input = saved;
  // The graph is on the display before the file is written.
  app.con.Present();
  const bool pngWritten = SaveGraphPng(app.dir, page);
  WaitForClosingKey(app);
  LeaveGraphScreen(app);
  if (!pngWritten) ShowGraphMessage(app, kGraphPngFailed);
}

}  // namespace zelvora
