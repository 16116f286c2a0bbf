#include "shell/internal/detail_items_editor.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "calc/engine.h"
#include "console/virtual_console.h"
#include "form/columns.h"
#include "form/screen_layout.h"
#include "shell/startup.h"
#include "support/main_form_scene.h"
#include "support/program_run.h"

namespace zelvora {
namespace {

const std::string kHint =
    "Mit TAB oder Hoch/Tief-Pfeil Spalte wechseln, mit F10 Dateneingabe beenden";

std::string Padded(const std::string& utf8, std::size_t width) {
  std::string text = Cp437(utf8);
  text.resize(width, ' ');
  return text;
}

// The main form as it stands when Tab is pressed.
struct EditorRun : testing::ProgramRun {
  EditorRun() {
    app.calc.InputItems[Input::kLadenpreis].value = 20;
    app.calc.InputItems[Input::kVerkaufsauflage].value = 1000;
    app.calc.InputItems[Input::kRabattsatz].value = 40;
    app.calc.InputItems[Input::kMehrwertsteuersatz].value = 7;
    app.calc.InputItems[Input::kWerbekostensatzNp].value = 5;
    DrawForm();
  }
  void DrawForm() { testing::ShowMainForm(app); }
  // Runs the editor on the script; it must end by itself (F10 or Esc), using every key.
  void Run() { ProgramRun::Run(DetailItemsEditor); }
  // Runs the editor until the script runs dry inside it.
  void RunDry() { ProgramRun::RunDry(DetailItemsEditor); }
  // From the label of item 1 to the label of item n: Enter to the amount, Enter to the next label.
  EditorRun& ToLabel(int n) {
    for (int i = 1; i < n; ++i) con.Keys({kEnter, kEnter});
    return *this;
  }
  double InputValue(int k) const { return app.calc.InputItems[k].value; }
  double Amount(int i) const { return app.calc.DetailItems[i].value; }
};

TEST(DetailItemsEditor, OpensOverTheLeftHalfWithTheHintLine) {
  EditorRun run;
  run.app.calc.DetailItems[7].value = 12.5;
  run.app.calc.DetailItems[20].value = 999999.99;
  const std::string right = run.Screen().Region(3, 30, 38, 80);
  const std::string bottom = run.Screen().Region(25, 29, 4, 36);
  run.RunDry();

  const TextScreen& s = run.Screen();
  EXPECT_EQ(s.RowBytes(32), "   " + kHint + "   ");
  EXPECT_EQ(s.RowBytes(33), std::string(80, ' '));
  for (int i = 1; i <= 20; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.RowBytes(3 + i, 4, 27), DefaultDetailLabel(i));
  }
  EXPECT_EQ(s.RowBytes(4, 4, 27), "HK-fix 1                ");
  EXPECT_EQ(s.RowBytes(9, 4, 27), "Hk-var. 1               ");
  EXPECT_EQ(s.RowBytes(14, 4, 27), "So. Kosten 1            ");
  EXPECT_EQ(s.RowBytes(23, 4, 27), Cp437("Sonst. Erlöse 5         "));
  EXPECT_EQ(s.RowBytes(24, 4, 36), std::string(33, static_cast<char>(196)));
  EXPECT_EQ(s.RowBytes(10, 28, 36), "    12.50");
  EXPECT_EQ(s.RowBytes(23, 28, 36), "999999.99");
  EXPECT_EQ(s.RowBytes(5, 28, 36), "     0.00");
  // InputItems 21 to 25, the frame, the title and the results stay as they were.
  EXPECT_EQ(s.Region(25, 29, 4, 36), bottom);
  EXPECT_EQ(s.Region(3, 30, 38, 80), right);
  // The label of item 1 is being edited.
  EXPECT_EQ(s.AttrAt(4, 4), 79);
  EXPECT_EQ(s.AttrAt(4, 27), 79);
  EXPECT_EQ(s.AttrAt(4, 28), 31);
  EXPECT_EQ(s.CursorRow(), 4);
  EXPECT_EQ(s.CursorCol(), 4);
}

// Where the terminal keeps F10 for its menu, the hint line names Alt-0 beside it.
TEST(DetailItemsEditor, TheHintNamesAlt0WhereTheTerminalKeepsF10) {
  struct Case {
    const char* name;
    KeptKeys kept;
    std::string hint;
  };
  const Case cases[] = {
      {"GNOME Terminal",
       {true, true, false},
       "Mit TAB oder Hoch/Tief-Pfeil Spalte wechseln, mit F10/Alt-0 beenden"},
      {"LXTerminal",
       {false, true, true},
       "Mit TAB oder Hoch/Tief-Pfeil Spalte wechseln, mit F10/Alt-0 beenden"},
      {"a terminal that keeps only F1", {true, false, false}, kHint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorRun run;
    run.con.SetKeysTheTerminalKeeps(c.kept);
    run.RunDry();
    std::string row = "   " + c.hint;
    row.resize(80, ' ');
    EXPECT_EQ(run.Screen().RowBytes(32), row);
  }
}

TEST(DetailItemsEditor, TabAmountAndF10FillTheInputOnTheRealForm) {
  testing::TempDir dir;
  VirtualConsole con;
  con.Keys({kTab, kEnter}).Type("100").Keys({kF10});
  App app(con, dir.path());
  EXPECT_EQ(RunProgram(app), 3);  // the script runs dry on the form again
  EXPECT_EQ(app.calc.DetailItems[1].value, 100);
  EXPECT_EQ(app.calc.InputItems[Input::kFixeHerstellkosten].value, 100);
  const TextScreen& s = con.Screen();
  // The main screen is back: labels, key bar, the new input and fresh results.
  EXPECT_EQ(s.RowBytes(10, 4, 36), "Fixe Herstellkosten....    100.00");
  EXPECT_EQ(s.RowBytes(24, 4, 36), "Mehrwertsteuersatz.....      0.00");
  EXPECT_EQ(s.RowBytes(4, 4, 27), "Ladenpreis............. ");
  EXPECT_EQ(s.RowText(32).substr(3, 10), "F1 = Hilfe");
  EXPECT_EQ(s.RowBytes(7, 61, 77), "          100.000");   // Herstellungskosten
  EXPECT_EQ(s.RowBytes(16, 61, 77), "          100.000");  // Investitionskosten
  // The form edits the row it was on before Tab.
  EXPECT_EQ(s.CursorRow(), 4);
  EXPECT_EQ(s.AttrAt(4, 28), 79);
}

TEST(DetailItemsEditor, ClosingFoldsTheSumsRedrawsAndRecomputes) {
  EditorRun run;
  run.app.calc.InputItems[Input::kFixeHerstellkosten].value =
      777;  // group 1 all 0: the typed value stays
  run.app.calc.InputItems[Input::kVarHerstellstueckkosten].value =
      99;  // replaced by the sum of group 2
  run.app.calc.DetailItems[6].value = 1.5;
  run.app.calc.DetailItems[9].value = 0.25;
  run.app.calc.DetailItems[11].value = 50;
  run.con.Keys({kEsc});
  run.Run();
  EXPECT_EQ(run.InputValue(Input::kFixeHerstellkosten), 777);
  EXPECT_EQ(run.InputValue(Input::kVarHerstellstueckkosten), 1.75);
  EXPECT_EQ(run.InputValue(Input::kSonstigeKosten), 50);
  EXPECT_EQ(run.InputValue(Input::kSonstigeErloese), 0);

  Calculation expected = run.app.calc;
  Engine engine;
  Compute(expected, engine);
  for (int k = 0; k < kResultCount; ++k) {
    EXPECT_EQ(run.app.calc.ResultItems[k].value, expected.ResultItems[k].value) << k;
  }
  const TextScreen& s = run.Screen();
  EXPECT_EQ(s.RowBytes(11, 28, 36), "     1.75");
  EXPECT_EQ(s.RowBytes(24, 4, 27), "Mehrwertsteuersatz..... ");
  EXPECT_EQ(s.RowBytes(3, 38, 38), std::string(1, static_cast<char>(194)));
  EXPECT_EQ(s.RowText(33).substr(3, 10), "F6 = Laden");
}

TEST(DetailItemsEditor, NothingIsRecomputedWhileItIsOpen) {
  EditorRun run;
  const std::string results = run.Screen().Region(4, 29, 61, 77);
  run.con.Keys({kEnter}).Type("100").Keys({kEnter});
  run.RunDry();
  EXPECT_EQ(run.Amount(1), 100);
  EXPECT_EQ(run.InputValue(Input::kFixeHerstellkosten), 0);
  EXPECT_EQ(run.Screen().Region(4, 29, 61, 77), results);
  EXPECT_EQ(run.Screen().RowBytes(4, 28, 36), "   100.00");
  EXPECT_EQ(run.Screen().AttrAt(5, 4), 79);  // now on the label of item 2
}

TEST(DetailItemsEditor, UpInALabelEditsItsOwnAmount) {
  EditorRun run;
  run.ToLabel(5).con.Keys({kUp}).Type("7").Keys({kF10});
  run.Run();
  EXPECT_EQ(run.Amount(5), 7);
  EXPECT_EQ(run.Amount(4), 0);
  EXPECT_EQ(run.InputValue(Input::kFixeHerstellkosten), 7);
}

TEST(DetailItemsEditor, AmountKeysMoveBetweenItems) {
  // Tab goes on to the next label, Shift-Tab back to the previous one.
  EditorRun run;
  run.con.Keys({kEnter, kTab, kEnter, kShiftTab, kEnter}).Type("9").Keys({kEsc});
  run.Run();
  EXPECT_EQ(run.Amount(1), 9);
  EXPECT_EQ(run.Amount(2), 0);

  // Up on the amount of item 1 and Down on the amount of item 20 stay on the item.
  EditorRun edges;
  edges.con.Keys({kEnter, kUp, kAltT}).Type("Satz");
  edges.ToLabel(20).con.Keys({kEnter}).Type("3").Keys({kDown, kAltT}).Type("Zuschuss");
  edges.con.Keys({kF10});
  edges.Run();
  EXPECT_EQ(edges.app.calc.DetailItems[1].label, Padded("Satz", 24));
  EXPECT_EQ(edges.app.calc.DetailItems[20].label, Padded("Zuschuss", 24));
  EXPECT_EQ(edges.Amount(20), 3);
  EXPECT_EQ(edges.InputValue(Input::kSonstigeErloese), 3);
}

TEST(DetailItemsEditor, EscKeepsAChangedLabel) {
  EditorRun run;
  run.con.Keys({kAltT}).Type("Satz und Umbruch").Keys({kEsc});
  run.Run();
  EXPECT_EQ(run.app.calc.DetailItems[1].label, Padded("Satz und Umbruch", 24));
  EXPECT_EQ(run.Screen().RowBytes(4, 4, 27), "Ladenpreis............. ");
  run.RunDry();
  EXPECT_EQ(run.Screen().RowBytes(4, 4, 27), "Satz und Umbruch        ");
}

TEST(DetailItemsEditor, TheNextTabOpensOnItemOne) {
  EditorRun run;
  run.ToLabel(3).con.Keys({kEnter}).Type("4").Keys({kF10});
  run.Run();
  EXPECT_EQ(run.Amount(3), 4);
  run.con.Keys({kEnter}).Type("5").Keys({kF10});
  run.Run();
  EXPECT_EQ(run.Amount(1), 5);
  EXPECT_EQ(run.Amount(3), 4);
  EXPECT_EQ(run.InputValue(Input::kFixeHerstellkosten), 9);
}

TEST(DetailItemsEditor, AmountsFollowTheEntryRule) {
  struct Case {
    const char* typed;
    double stored;
    const char* shown;
  };
  const Case cases[] = {
      {"-3", 0, "     0.00"},  {"1000000", 0, "     0.00"}, {"12,50", 12.5, "    12.50"},
      {"abc", 0, "     0.00"}, {".5", 0.5, "     0.50"},    {"999999.99", 999999.99, "999999.99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EditorRun run;
    run.app.calc.InputItems[Input::kFixeHerstellkosten].value = 777;
    // F10 straight from the amount field stores the amount before the editor closes.
    run.con.Keys({kEnter}).Type(c.typed).Keys({kEnter});
    run.RunDry();
    EXPECT_EQ(run.Amount(1), c.stored);
    EXPECT_EQ(run.Screen().RowBytes(4, 28, 36), c.shown);

    EditorRun closing;
    closing.app.calc.InputItems[Input::kFixeHerstellkosten].value = 777;
    closing.con.Keys({kEnter}).Type(c.typed).Keys({kF10});
    closing.Run();
    EXPECT_EQ(closing.Amount(1), c.stored);
    EXPECT_EQ(closing.InputValue(Input::kFixeHerstellkosten), c.stored > 0 ? c.stored : 777);
  }
}

TEST(DetailItemsEditor, TheAmountFieldOpensWithTheAmountsText) {
  EditorRun run;
  run.app.calc.DetailItems[1].value = 2.5;
  run.app.calc.DetailItems[2].value = 100000.001;  // ten characters: the field opens empty
  run.con.Keys({kEnter}).Type("0").Keys({kEnter, kEnter, kEnter, kF10});
  run.Run();
  EXPECT_EQ(run.Amount(1), 0.5);
  EXPECT_EQ(run.Amount(2), 0);
}

}  // namespace
}  // namespace zelvora
