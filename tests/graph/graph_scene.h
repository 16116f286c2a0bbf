// A main form on a VirtualConsole with a calculation, ready for F3 or F7.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "console/virtual_console.h"
#include "form/app.h"
#include "form/columns.h"
#include "form/screen_layout.h"
#include "graph/screens/show_graph.h"
#include "support/main_form_scene.h"
#include "support/temp_dir.h"

namespace zelvora::testing {

// A VirtualConsole that calls a hook before every key it hands out and one at every
// presentation, so that a test can look at the display while the program waits or shows it.
class WatchingConsole : public VirtualConsole {
 public:
  std::function<void()> beforeKey;
  std::function<void()> onPresent;
  void Present() override {
    if (onPresent) onPresent();
    VirtualConsole::Present();
  }
  KeyString ReadKey() override {
    if (beforeKey) beforeKey();
    return VirtualConsole::ReadKey();
  }
  std::optional<KeyString> PollKey() override {
    if (beforeKey) beforeKey();
    return VirtualConsole::PollKey();
  }
};

struct GraphScene {
  TempDir dir;
  WatchingConsole con;
  App app{con, dir.path()};

  explicit GraphScene(const Calculation& calc) {
    app.calc = calc;
    testing::ShowMainForm(app);
    app.clock.Start();
  }

  // F3 (db) or F7 as the main form starts them.
  void Press(bool db) {
    app.DbGraph = db;
    ShowGraph(app);
  }
  // F3 or F7 until the key script runs dry; the screen then shows the waiting state.
  void PressUntilDry(bool db) {
    app.DbGraph = db;
    try {
      ShowGraph(app);
      ADD_FAILURE() << "the script did not run dry";
    } catch (const ScriptExhausted&) {
    }
  }

  std::string Row(int r) const { return con.Screen().RowText(r); }
  std::string Text(int r, int c1, int c2) const { return con.Screen().Region(r, r, c1, c2); }
  std::filesystem::path Png() const { return dir.path() / "TOMPRENA.PNG"; }
};

// The two lines of the function-key bar from column 4, as DrawKeyBar writes them.
inline const char* kKeyBar1 =
    "F1 = Hilfe   F2 = Titel    F3 = DB-Grafik    F4 = Rechnen    F5  = Sichern";
inline const char* kKeyBar2 =
    "F6 = Laden   F7 = Grafik   F8 = Drucken      F9 = Stück-R    F10 = Ende   ";

}  // namespace zelvora::testing
