// The calculator in the real program: worked example A typed field by field, the function keys
// of the form that change what the result column shows, the graph setting and the title.
#include <gtest/gtest.h>

#include <memory>

#include "e2e/tmux_session.h"

namespace zelvora::testing {
namespace {

// Types worked example A: Ladenpreis 20, Verkaufsauflage 1000, Rabattsatz 40, Fixe
// Herstellkosten 5000, Var.Herstellstückkosten 2, Mehrwertsteuersatz 7.
void TypeExampleA(TmuxSession& tmux) {
  const auto value = [&](const char* text) {
    tmux.Type(text);
    tmux.Keys({"Enter"});
  };
  value("20");
  value("1000");
  tmux.Keys({"Enter"});
  value("40");
  tmux.Keys({"Enter", "Enter"});
  value("5000");
  value("2");
  for (int i = 0; i < 12; ++i) tmux.Keys({"Enter"});
  value("7");
}

class CalculatorE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeWorkingFolder("calculator");
    tmux_ = std::make_unique<TmuxSession>(ProgramPath().string(), dir_);
    ASSERT_TRUE(tmux_->WaitFor("F10 = Ende")) << tmux_->Screen();
  }
  void TearDown() override {
    tmux_.reset();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  std::unique_ptr<TmuxSession> tmux_;
};

TEST_F(CalculatorE2e, ExampleATypedFieldByFieldShowsItsResults) {
  TmuxSession& tmux = *tmux_;
  TypeExampleA(tmux);
  ASSERT_TRUE(tmux.WaitFor("* DS-Ladenpreis......           12.483")) << tmux.Screen();
  tmux.Settle();
  const std::string screen = tmux.Screen();
  for (const char* row : {
           "Ladenpreis.............     20.00 │   Umsatz.............       11,214.953",
           "Verkaufsauflage........   1000.00 │ - Vertriebskosten....            0.000",
           "Fixe Herstellkosten....   5000.00 │ + Sonstige Erlöse....            0.000",
           "Var.Herstellstückkosten      2.00 │ = Deckungsbeitrag....        4,214.953",
           "Honorarstückko. (anr.).      0.00 │ * DS-Ladenpreis......           12.483",
           "Honorargarantie (anr.).      0.00 │   DS-Verkaufsauflage.          542.596",
           "Mehrwertsteuersatz.....      7.00 │ * Deckungsauflage  I.          624.167",
           "Vertriebskostensatz/Np.           │   Deckungsauflage II.          624.167",
           "Deckungsbeitrag........      0.00 │   DB-Verkaufsauflage.          542.596",
       }) {
    EXPECT_NE(screen.find(row), std::string::npos) << row << "\n" << screen;
  }

  // F9: per copy; F9 again: the same; F4: the totals again.
  tmux.Keys({"F9"});
  ASSERT_TRUE(tmux.WaitFor("  Umsatz.............           11.215")) << tmux.Screen();
  tmux.Keys({"F9"});
  tmux.Settle();
  EXPECT_NE(tmux.Screen().find("  Umsatz.............           11.215"), std::string::npos);
  EXPECT_NE(tmux.Screen().find("  Druckauflage.......        1,000.000"), std::string::npos);
  tmux.Keys({"F4"});
  ASSERT_TRUE(tmux.WaitFor("  Umsatz.............       11,214.953")) << tmux.Screen();
}

TEST_F(CalculatorE2e, GraphSettingTitleAndLackingGraphData) {
  TmuxSession& tmux = *tmux_;
  // PgUp ten times stops at 9, PgDn twice gives 7: the digit at row 2, column 79.
  for (int i = 0; i < 10; ++i) tmux.Keys({"PPage"});
  tmux.Keys({"NPage", "NPage"});
  tmux.Settle();
  // (The banner holds a "ü", two bytes of UTF-8: count from the end of the row.)
  std::string digitRow = tmux.Row(2);
  while (!digitRow.empty() && digitRow.back() == ' ') digitRow.pop_back();
  ASSERT_GE(digitRow.size(), 2u);
  EXPECT_EQ(digitRow.substr(digitRow.size() - 2), " 7") << digitRow;

  // F2 on a new calculation opens the title with the date stamp at columns 58 to 67.
  tmux.Keys({"F2"});
  tmux.Type("Lyrik");
  tmux.Keys({"Enter"});
  tmux.Settle();
  const std::string row2 = tmux.Row(2);
  EXPECT_EQ(row2.substr(3, 5), "Lyrik") << row2;
  EXPECT_EQ(row2.substr(59, 1), ".") << row2;  // dd.mm.yyyy from column 58
  EXPECT_EQ(row2.substr(62, 1), ".") << row2;

  // F3 and F7 with all thresholds 0: the message, one key, the key bar again.
  for (const char* key : {"F3", "F7"}) {
    tmux.Keys({key});
    ASSERT_TRUE(tmux.WaitFor("Daten für Grafik nicht ausreichend!")) << key << tmux.Screen();
    tmux.Keys({"x"});
    ASSERT_TRUE(tmux.WaitFor("F3 = DB-Grafik")) << key << tmux.Screen();
  }

  // F10 then Esc: nothing saved, exit status 0; the changed title stays as the emergency copy.
  tmux.Keys({"F10", "Escape"});
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(dir_), {}),
            std::vector<std::filesystem::path>{dir_ / "ZELVORA.SAV"});
}

}  // namespace
}  // namespace zelvora::testing
