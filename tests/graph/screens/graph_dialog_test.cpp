/*
 * Checks which graphs are offered for a calculation and how the two-row dialog takes its answers
 * before a graph is drawn. CheckGraphData is tested directly with hand-set results; the other
 * tests drive the dialog through GraphScene with queued keys. PressUntilDry is used where the
 * script is meant to run out, so that the screen can be examined at the open key wait, and Press
 * where the call must return. Its argument is false for F7 and true for F3, which read different
 * results.
 */
#include <gtest/gtest.h>

#include "base/cp437.h"
#include "graph/example_calculations.h"
#include "graph/graph_scene.h"
#include "graph/screens/show_graph.h"
#include "support/page_reading.h"

namespace zelvora {
namespace {

using testing::ExampleA;
using testing::ExampleAWith;
using testing::GraphScene;
using testing::kKeyBar1;
using testing::kKeyBar2;

// Positions of inputs for ExampleAWith, used in the same place as Input::kDeckungsbeitrag in the
// last test.
constexpr int kProfitRate = 24;    // Gewinnsatz/Np
constexpr int kOverheadRate = 23;  // Gemeinkostensatz/Np

// Both kinds available: a target profit of 10 % lifts R16 above R18 and R17 above R23.
Calculation BothAvailable() {
  return ExampleAWith(kProfitRate, 10);
}
// Only the price graph lacking (F7): with overhead but no profit target R16 = R18.
Calculation PriceLacking() {
  return ExampleAWith(kOverheadRate, 10);
}
// Only the quantity graph lacking (F7): a profit target of 85 % cannot be reached by copies at a
// price of 20, so R17 = 0, while R16 is well above R18.
Calculation QuantityLacking() {
  return ExampleAWith(kProfitRate, 85);
}

// Both rows are full screen rows of 80 columns. The answer fields are the blanks in column 43, two
// columns after the colon, and the tests read their character and colour there.
const char* kDialogRow32 =
    "   L(adenpreis)   V(erkaufsauflage)  L/V:        F10:  Grafik anzeigen          ";
const char* kDialogRow33 =
    "   G(esamtkosten) S(tückkosten)      G/S:        Esc:  Grafik beenden           ";

// Row 60 is the last row of 8-pixel cells on a page 480 pixels high. The cells are converted to
// UTF-8 so that they compare equal to literals with umlauts.
std::string Caption(const GraphicsPage& page) {
  return ToUtf8(zelvora::testing::ReadCells(page, 60, 1, 80, 12));
}

TEST(GraphDataCheck, EndsMustLieStrictlyAboveTheirThresholds) {
  // With db false the ends are r16 and r17, with db true r24 and r25. The thresholds r18 and r23
  // serve both.
  struct Case {
    bool db;
    double r16, r17, r18, r23, r24, r25;
    bool priceLacking, quantityLacking;
  };
  // The rows with db true give the unused pair contrary values on purpose. In the fifth, r16 =
  // 12.5 would pass against 12.4, but r24 = 12.4 is only equal, so the price graph is lacking. The
  // last two put r25 at 500 and 543 around the threshold of 542.
  const Case cases[] = {
      {false, 0, 0, 0, 0, 0, 0, true, true},  // nothing solved
      {false, 12.5, 600, 12.4, 542, 0, 0, false, false},
      {false, 12.4, 600, 12.4, 542, 0, 0, true, false},  // equal counts as lacking
      {false, 12.5, 542, 12.4, 542, 0, 0, false, true},
      {true, 12.5, 600, 12.4, 542, 12.4, 700, true, false},  // F3 reads R24 and R25
      {true, 0, 0, 12.4, 542, 13, 500, false, true},
      {true, 0, 0, 12.4, 542, 13, 543, false, false},
  };
  for (const Case& c : cases) {
    Calculation calc = NewCalculation();
    calc.ResultItems[Result::kDsLadenpreis].value = c.r16;
    calc.ResultItems[Result::kDsVerkaufsauflage].value = c.r17;
    calc.ResultItems[Result::kMindestLpI].value = c.r18;
    calc.ResultItems[Result::kVerkaufsauflageII].value = c.r23;
    calc.ResultItems[Result::kDbLadenpreis].value = c.r24;
    calc.ResultItems[Result::kDbVerkaufsauflage].value = c.r25;
    const GraphDataCheck check = CheckGraphData(calc, c.db);
    EXPECT_EQ(check.PriceGraphLacking, c.priceLacking) << c.r16 << " " << c.r24;
    EXPECT_EQ(check.QuantityGraphLacking, c.quantityLacking) << c.r17 << " " << c.r25;
  }
}

TEST(ShowGraph, BothKindsLackingShowsOnlyTheMessageAndTakesOneKey) {
  // All zero (no solution) and example A (ends equal to their thresholds), with F3 and F7.
  for (const Calculation& calc : {NewCalculation(), ExampleA()}) {
    for (bool db : {false, true}) {
      // With no keys queued the run stops at the message itself, so its text, colours and cursor
      // can be read.
      GraphScene waiting(calc);
      waiting.PressUntilDry(db);
      EXPECT_EQ(waiting.Text(32, 1, 80),
                "   Daten für Grafik nicht ausreichend! " + std::string(41, ' '));
      // Row 33 stays blank because the dialog is not opened when neither graph is available.
      EXPECT_EQ(waiting.Text(33, 1, 80), std::string(80, ' '));
      EXPECT_TRUE(waiting.con.Screen().CursorVisible());
      EXPECT_EQ(waiting.con.Screen().CursorRow(), 32);
      EXPECT_EQ(waiting.con.Screen().AttrAt(32, 4), 31) << "white on blue";

      GraphScene done(calc);
      // Exactly one key is supplied. A second wait would throw, and a missing one would leave the
      // key unread.
      done.con.Keys({kF10});
      done.Press(db);
      EXPECT_EQ(done.con.KeysLeft(), 0u);
      EXPECT_EQ(done.Text(32, 4, 77), kKeyBar1);
      EXPECT_EQ(done.Text(33, 4, 77), kKeyBar2);
      EXPECT_FALSE(done.con.Screen().CursorVisible());
      EXPECT_FALSE(done.con.InGraphicsMode());
      EXPECT_FALSE(std::filesystem::exists(done.Png()));
    }
  }
}

TEST(GraphDialog, RowsAndAnswerFieldInTheFormColours) {
  GraphScene s(BothAvailable());
  s.PressUntilDry(false);
  EXPECT_EQ(s.Row(32), kDialogRow32);
  EXPECT_EQ(s.Row(33), kDialogRow33);
  EXPECT_EQ(s.con.Screen().AttrAt(32, 4), 31);
  EXPECT_EQ(s.con.Screen().AttrAt(33, 70), 31);
  // 79 is 4 × 16 + 15, white on red, against 31 for the rest of the row. The later tests use this
  // attribute to tell which of the two fields is being edited.
  EXPECT_EQ(s.con.Screen().AttrAt(32, 43), 79) << "the one-character field being edited";
  EXPECT_EQ(s.con.Screen().CharAt(32, 43), ' ');
  EXPECT_EQ(s.con.Screen().AttrAt(32, 44), 31);
}

TEST(GraphDialog, WarningNamesTheLackingGraph) {
  struct Case {
    Calculation calc;
    const char* which;
  };
  const Case cases[] = {{PriceLacking(), "LP-Grafik "}, {QuantityLacking(), "VA-Grafik "}};
  for (const Case& c : cases) {
    GraphScene warned(c.calc);
    warned.PressUntilDry(false);
    const std::string warning = std::string("Warnung: Daten für ") + c.which + "nicht ausreichend ";
    // The text starts in column 4, so its last column is 3 plus its length in cells. That length
    // is taken after conversion, since ü is two bytes in UTF-8 but one cell on the screen: here 47
    // cells, ending in column 50.
    EXPECT_EQ(warned.Text(32, 4, 3 + static_cast<int>(Cp437(warning).size())), warning);
    EXPECT_TRUE(warned.con.Screen().CursorVisible());

    GraphScene dialog(c.calc);
    // One key dismisses the warning. The dialog then opens with both of its rows complete,
    // although one graph is lacking.
    dialog.con.Keys({KeyString::Char(' ')});
    dialog.PressUntilDry(false);
    EXPECT_EQ(dialog.Row(32), kDialogRow32) << "the warning row blanked, then the dialog";
    EXPECT_EQ(dialog.Row(33), kDialogRow33);
  }
}

TEST(GraphDialog, LackingPriceGraphIgnoresLButDrawsTheQuantityGraph) {
  GraphScene s(PriceLacking());
  // The first Enter dismisses the warning. L and G are then accepted as input, but F10 draws
  // nothing because the price graph is lacking.
  s.con.Keys({kEnter}).Type("L").Keys({kEnter}).Type("G").Keys({kF10});  // nothing happens
  // Back on row 32, V replaces L while the G on row 33 is kept, so F10 works from the first row
  // without entering the scale again. Esc closes the graph.
  s.con.Keys({kUp}).Type("V").Keys({kF10, kEsc});                        // the graph, closed
  s.Press(false);
  EXPECT_EQ(s.con.KeysLeft(), 0u);
  EXPECT_EQ(Caption(s.con.Graphics()),
            "   Auflagen-Grafik   (X-Achse = Auflagen, Y-Achse = Gesamtumsatz/Gesamtkosten)  ");
  EXPECT_TRUE(std::filesystem::exists(s.Png()));
}

TEST(GraphDialog, SmallLettersAreAccepted) {
  GraphScene s(BothAvailable());
  // The caption below confirms both answers: l gives the price axis and s the values per copy.
  // Enter closes the graph.
  s.con.Type("l").Keys({kEnter}).Type("s").Keys({kF10, kEnter});
  s.Press(false);
  EXPECT_EQ(s.con.KeysLeft(), 0u);
  EXPECT_EQ(Caption(s.con.Graphics()),
            "   Ladenpreis-Grafik   (X-Achse = Preise, Y-Achse = Stückumsatz/Stückkosten)    ");
}

TEST(GraphDialog, FTenWithoutAScaleAnswerDoesNothing) {
  GraphScene s(BothAvailable());
  s.con.Type("L").Keys({kF10});
  s.PressUntilDry(false);
  EXPECT_FALSE(s.con.InGraphicsMode());
  EXPECT_EQ(s.con.Screen().AttrAt(32, 43), 79) << "row 32 is edited again";
  // F10 without effect keeps the answer already given; the scale is still blank.
  EXPECT_EQ(s.con.Screen().CharAt(32, 43), 'L');
  EXPECT_EQ(s.con.Screen().CharAt(33, 43), ' ');
}

TEST(GraphDialog, FTenWithAnAnswerThatLeadsNowhereDoesNothing) {
  // "X" is no axis; "Q" is no scale.
  GraphScene s(BothAvailable());
  // First a wrong axis with a valid scale, then a valid axis with a wrong scale, so each answer is
  // shown to be checked by itself.
  s.con.Type("X").Keys({kEnter}).Type("G").Keys({kF10});
  s.con.Keys({kUp}).Type("L").Keys({kEnter}).Type("Q").Keys({kF10});
  s.PressUntilDry(false);
  EXPECT_FALSE(s.con.InGraphicsMode());
  EXPECT_EQ(s.con.Screen().AttrAt(33, 43), 79);
}

TEST(GraphDialog, UpOnTheFirstRowAndDownOrEnterOnTheSecondStay) {
  struct Case {
    const char* what;
    std::vector<KeyString> keys;
    int row;
  };
  const Case cases[] = {
      {"Up on row 32", {KeyString::Char('L'), kUp}, 32},
      {"Down on row 33", {KeyString::Char('L'), kEnter, KeyString::Char('G'), kDown}, 33},
      {"Enter on row 33", {KeyString::Char('L'), kDown, KeyString::Char('G'), kEnter}, 33},
      {"Tab ends the edit and stays", {KeyString::Char('L'), kTab}, 32},
  };
  for (const Case& c : cases) {
    GraphScene s(BothAvailable());
    s.con.Keys(c.keys);
    s.PressUntilDry(false);
    EXPECT_EQ(s.con.Screen().AttrAt(c.row, 43), 79) << c.what;
    // The other field must be back in the form's colour, so that a single field appears to be
    // edited.
    EXPECT_EQ(s.con.Screen().AttrAt(c.row == 32 ? 33 : 32, 43), 31) << c.what;
  }
}

TEST(GraphDialog, MovingBackShowsTheStoredAnswerInCapitals) {
  GraphScene s(BothAvailable());
  // Enter stores the l as L and moves down; Up returns to row 32, which is drawn again from the
  // stored answer.
  s.con.Type("l").Keys({kEnter}).Type("g").Keys({kUp});
  s.PressUntilDry(false);
  EXPECT_EQ(s.con.Screen().CharAt(32, 43), 'L');
  EXPECT_EQ(s.con.Screen().AttrAt(32, 43), 79);
  EXPECT_EQ(s.con.Screen().CharAt(33, 43), 'g') << "shown as typed until the row is edited again";

  GraphScene down(BothAvailable());
  // Going down once more starts a new edit of row 33, and this redraws the g as the stored G.
  down.con.Type("l").Keys({kEnter}).Type("g").Keys({kUp, kDown});
  down.PressUntilDry(false);
  EXPECT_EQ(down.con.Screen().CharAt(33, 43), 'G');
  EXPECT_EQ(down.con.Screen().AttrAt(33, 43), 79);
}

TEST(GraphDialog, EscLeavesAtOnceAndGivesTheKeyBarBack) {
  // Esc is tried with blank answers and again with a complete, drawable pair. Neither may lead to
  // a graph.
  for (const std::vector<KeyString>& keys :
       {std::vector<KeyString>{kEsc}, {KeyString::Char('L'), kEnter, KeyString::Char('G'), kEsc}}) {
    GraphScene s(BothAvailable());
    s.con.Keys(keys);
    s.Press(false);
    EXPECT_EQ(s.con.KeysLeft(), 0u);
    EXPECT_EQ(s.Text(32, 4, 77), kKeyBar1);
    EXPECT_EQ(s.Text(33, 4, 77), kKeyBar2);
    EXPECT_EQ(zelvora::testing::CountColour(s.con.Graphics(), 0), 640 * 480) << "no graph";
    EXPECT_FALSE(std::filesystem::exists(s.Png()));
  }
}

TEST(GraphDialog, AnswersStartBlankOnEveryCall) {
  GraphScene s(BothAvailable());
  // The first call draws a graph with V and G and returns. If these answers survived, the single
  // F10 of the second call would draw it again and the run would stop in graphics mode.
  s.con.Type("V").Keys({kEnter}).Type("G").Keys({kF10, kEsc});
  s.Press(false);
  s.con.Keys({kF10});
  s.PressUntilDry(false);
  EXPECT_FALSE(s.con.InGraphicsMode()) << "F10 with blank answers does nothing";
  EXPECT_EQ(s.con.Screen().CharAt(32, 43), ' ');
}

TEST(GraphDialog, FThreeAndFSevenDifferInWhatIsAvailable) {
  // With overhead and no targets: F7 finds only the price graph lacking (R16 = R18), F3 both
  // (R24 = R19 below R18, R25 = R23).
  GraphScene f7(PriceLacking());
  // The same calculation serves both keys: F7 warns about one graph, and F3 shows the message for
  // none.
  f7.PressUntilDry(false);
  EXPECT_NE(f7.Row(32).find("LP-Grafik"), std::string::npos) << f7.Row(32);
  GraphScene f3(PriceLacking());
  f3.PressUntilDry(true);
  EXPECT_NE(f3.Row(32).find("Daten für Grafik nicht ausreichend! "), std::string::npos);
}

TEST(GraphDialog, FThreeDrawsTheContributionMarginGraph) {
  // A target contribution margin of 3000: F3 ends the price axis at R24 = 17.83.
  GraphScene s(ExampleAWith(Input::kDeckungsbeitrag, 3000));
  s.con.Type("L").Keys({kEnter}).Type("G").Keys({kF10, kEsc});
  s.Press(true);
  EXPECT_EQ(s.con.KeysLeft(), 0u);
  // The five cells in columns 74 to 78 of row 57 hold the label at the end of the price axis.
  EXPECT_EQ(zelvora::testing::ReadCells(s.con.Graphics(), 57, 74, 78, 14), "17.83");
}

}  // namespace
}  // namespace zelvora
