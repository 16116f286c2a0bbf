#include "shell/internal/main_form.h"

#include <gtest/gtest.h>

#include "base/cp437.h"
#include "console/virtual_console.h"
#include "form/app.h"
#include "shell/startup.h"
#include "support/program_run.h"

namespace zelvora {
namespace {

// Runs the program with a key script until the script runs dry.
struct FormRun : testing::ProgramRun {
  void Run() { EXPECT_EQ(RunProgram(app), 3) << con.Screen().ToString(); }
  std::string ResultField(int k) const { return con.Screen().RowBytes(4 + k, 61, 77); }
  std::string InputField(int k) const { return con.Screen().RowBytes(4 + k, 28, 36); }
  // Types a value into the current row and moves on with Enter.
  FormRun& Value(const char* text) {
    con.Type(text).Keys({kEnter});
    return *this;
  }
  FormRun& Enters(int n) {
    for (int i = 0; i < n; ++i) con.Keys({kEnter});
    return *this;
  }
};

// Worked example A: Ladenpreis 20, Verkaufsauflage 1000, Rabattsatz 40, Fixe Herstellkosten 5000,
// Var.Herstellstückkosten 2, Mehrwertsteuersatz 7, all else 0.
void TypeExampleA(FormRun& f) {
  f.Value("20").Value("1000").Enters(1).Value("40").Enters(2).Value("5000").Value("2");
  f.Enters(12).Value("7");
}

TEST(MainForm, TypingExampleAShowsItsResults) {
  FormRun f;
  TypeExampleA(f);
  f.Run();
  EXPECT_EQ(f.InputField(0), "    20.00");
  EXPECT_EQ(f.InputField(1), "  1000.00");
  EXPECT_EQ(f.InputField(20), "     7.00");
  EXPECT_EQ(f.ResultField(0), "       11,214.953");
  EXPECT_EQ(f.ResultField(3), "        7,000.000");
  EXPECT_EQ(f.ResultField(7), "        4,214.953");
  EXPECT_EQ(f.ResultField(14), "        1,000.000");
  EXPECT_EQ(f.ResultField(16), "           12.483");
  EXPECT_EQ(f.ResultField(17), "          542.596");
  EXPECT_EQ(f.ResultField(18), "           12.483");
  EXPECT_EQ(f.ResultField(20), "          624.167");
  EXPECT_EQ(f.ResultField(21), "          624.167");
  EXPECT_EQ(f.ResultField(25), "          542.596");
  // After the last Enter the form waits on InputItems 21 (Vertriebskostensatz/Np.), screen row 25.
  EXPECT_EQ(f.con.Screen().CursorRow(), 25);
}

TEST(MainForm, UntouchedOrRetypedFieldsDoNotRecompute) {
  FormRun f;
  // F9 leaves per-copy values in the result column until something recomputes.
  f.con.Type("20").Keys({kEnter}).Type("1000").Keys({kF9});
  f.con.Keys({kEnter, kUp}).Type("1000").Keys({kEnter});
  f.Run();
  // Still the per-copy Umsatz of 20 × 1000 (no tax), not the total.
  EXPECT_EQ(f.ResultField(0), "           20.000");
}

TEST(MainForm, ChangedTextRecomputesAndTheEntryRuleApplies) {
  struct Case {
    const char* typed;
    double stored;
    const char* shown;
  };
  const Case cases[] = {
      {"12,50", 12.5, "    12.50"},
      {"19,90", 19.9, "    19.90"},
      {"1.234,50", 1234.5, "  1234.50"},
      {"1.5", 1.5, "     1.50"},
      {"-5", 0, "     0.00"},
      {"1000000", 0, "     0.00"},
      {"abc", 0, "     0.00"},
      {".5", 0.5, "     0.50"},
      {"999999.99", 999999.99, "999999.99"},
      {"99.999,99", 99999.99, " 99999.99"},
  };
  for (const Case& c : cases) {
    FormRun f;
    f.con.Type(c.typed).Keys({kEnter});
    f.Run();
    EXPECT_EQ(f.app.calc.InputItems[Input::kLadenpreis].value, c.stored) << c.typed;
    EXPECT_EQ(f.InputField(0), c.shown) << c.typed;
  }
  // 12,50 (twelve fifty) as Ladenpreis with a print run: the text changed, so the results follow.
  FormRun f;
  f.con.Keys({kDown}).Type("100").Keys({kUp}).Type("12,50").Keys({kEnter});
  f.Run();
  EXPECT_EQ(f.ResultField(0), "        1,250.000");
}

TEST(MainForm, FieldTextOfAValue) {
  EXPECT_EQ(ValueFieldText(0), "         ");
  EXPECT_EQ(ValueFieldText(12.5), "12.5     ");
  EXPECT_EQ(ValueFieldText(999999.99), "999999.99");
  EXPECT_EQ(ValueFieldText(100000.011), "         ");  // longer than the field
  EXPECT_EQ(ValueFieldText(0.5), ".5       ");
}

TEST(MainForm, UpOnTheFirstRowEditsTheTitleWithTheDateStamp) {
  FormRun f;
  f.con.Keys({kUp, kEnter});
  f.Run();
  const std::string title = f.app.calc.TitleLine;
  ASSERT_EQ(title.size(), 65u);
  EXPECT_EQ(title, std::string(54, ' ') + "22.12.2026 ");
  EXPECT_EQ(f.con.Screen().RowBytes(2, 58, 67), "22.12.2026");
  // Back on row 0: the value field of Ladenpreis is edited again.
  EXPECT_EQ(f.con.Screen().CursorRow(), 4);
}

TEST(MainForm, TheDateStampNeedsABlankTitleEnd) {
  FormRun f;
  // F2, a title typed over the whole width, then F2 again: no second stamp.
  f.con.Keys({kF2}).Type(std::string(65, 'x')).Keys({kEnter, kF2, kEsc});
  f.Run();
  EXPECT_EQ(f.app.calc.TitleLine, std::string(65, 'x'));
  // F2 then Esc at once keeps the stamped title.
  FormRun g;
  g.con.Keys({kF2, kEsc});
  g.Run();
  EXPECT_EQ(g.app.calc.TitleLine.substr(54), "22.12.2026 ");
}

TEST(MainForm, RowsStayWithinTheForm) {
  FormRun f;
  for (int i = 0; i < 30; ++i) f.con.Keys({kDown});
  f.con.Type("5").Keys({kEnter});
  f.Run();
  EXPECT_EQ(f.app.calc.InputItems[Input::kDeckungsbeitrag].value, 5);
  EXPECT_EQ(f.con.Screen().CursorRow(), 29);
  // Esc and Shift-Tab edit the same field again.
  FormRun g;
  g.con.Keys({kEsc, kShiftTab}).Type("3").Keys({kEsc});
  g.Run();
  EXPECT_EQ(g.app.calc.InputItems[Input::kLadenpreis].value, 3);
  EXPECT_EQ(g.con.Screen().CursorRow(), 4);
}

TEST(MainForm, PgUpAndPgDnSetTheGraphSetting) {
  FormRun f;
  for (int i = 0; i < 10; ++i) f.con.Keys({kPgUp});
  f.Run();
  EXPECT_EQ(f.app.GraphSetting, 9);
  EXPECT_EQ(f.con.Screen().CharAt(2, 79), '9');

  FormRun g;
  for (int i = 0; i < 10; ++i) g.con.Keys({kPgUp});
  for (int i = 0; i < 12; ++i) g.con.Keys({kPgDn});
  g.con.Keys({kPgUp});
  g.Run();
  EXPECT_EQ(g.app.GraphSetting, 2);
  EXPECT_EQ(g.con.Screen().CharAt(2, 79), '2');
}

TEST(MainForm, F9ShowsPerCopyValuesAndTwiceTheSame) {
  FormRun f;
  TypeExampleA(f);
  f.con.Keys({kF9});
  f.Run();
  const std::string once = f.con.Screen().Region(4, 29, 61, 77);
  EXPECT_EQ(f.ResultField(0), "           11.215");
  EXPECT_EQ(f.ResultField(3), "            7.000");
  EXPECT_EQ(f.ResultField(14), "        1,000.000");  // Druckauflage is not divided
  EXPECT_EQ(f.ResultField(16), "           12.483");  // nor are the thresholds

  FormRun g;
  TypeExampleA(g);
  g.con.Keys({kF9, kF9});
  g.Run();
  EXPECT_EQ(g.con.Screen().Region(4, 29, 61, 77), once);
  // F4 brings the totals back.
  FormRun h;
  TypeExampleA(h);
  h.con.Keys({kF9, kF4});
  h.Run();
  EXPECT_EQ(h.ResultField(0), "       11,214.953");
}

TEST(MainForm, TheClockStandsStillDuringAnEditAndCatchesUpAfterIt) {
  FormRun f;
  f.con.Wait(5).Keys({kEnter}).Wait(2);
  f.Run();
  // The edit of row 0 ended five seconds later: the clock shows that time, not the later one.
  EXPECT_EQ(f.con.Screen().RowBytes(2, 70, 77), "10:30:05");
}

}  // namespace
}  // namespace zelvora
