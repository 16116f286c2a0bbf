// The input and result columns on the virtual console, and the per-copy view of F9.
#include "form/columns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calc/engine_fixture.h"
#include "console/virtual_console.h"
#include "form/app.h"

namespace zelvora {
namespace {

using testing::ExampleA;

// An App on a 43-row screen in the form's colours, white on blue.
struct ColumnsFixture {
  // The order of these members matters: they are initialised as declared, and both app and screen
  // refer to con.
  VirtualConsole con;
  App app{con, std::filesystem::temp_directory_path()};
  TextScreen& screen = con.Screen();

  ColumnsFixture() {
    screen.SetMode(43);
    // Colours 15 on 1 give the attribute 1 * 16 + 15 = 31. They have to be set before Clear, which
    // fills the screen with the colour in force; the checks for 31 outside the fields rely on it.
    screen.SetColours(15, 1);
    screen.Clear();
  }
  // Item k, from 0 to 25, stands on row 4 + k. Input fields are 9 columns wide, result fields 17.
  std::string InputField(int k) const { return screen.RowBytes(4 + k, 28, 36); }
  std::string ResultField(int k) const { return screen.RowBytes(4 + k, 61, 77); }
};

TEST(ShowColumns, WritesExampleAAtTheFields) {
  ColumnsFixture f;
  f.app.calc = ExampleA();
  Compute(f.app.calc, f.app.engine);
  ShowColumns(f.app);

  // Inputs have two decimals and no separators; results have three decimals and commas between the
  // thousands.
  EXPECT_EQ(f.screen.Region(4, 29, 28, 36),
            "    20.00\n  1000.00\n     0.00\n    40.00\n     0.00\n     0.00\n"
            "  5000.00\n     2.00\n     0.00\n     0.00\n     0.00\n     0.00\n"
            "     0.00\n     0.00\n     0.00\n     0.00\n     0.00\n     0.00\n"
            "     0.00\n     0.00\n     7.00\n     0.00\n     0.00\n     0.00\n"
            "     0.00\n     0.00");
  EXPECT_EQ(f.screen.Region(4, 29, 61, 77),
            "       11,214.953\n"
            "            0.000\n"
            "            0.000\n"
            "        7,000.000\n"
            "            0.000\n"
            "            0.000\n"
            "            0.000\n"
            "        4,214.953\n"
            "           37.583\n"
            "            0.000\n"
            "        4,214.953\n"
            "           37.583\n"
            "        7,000.000\n"
            "            0.000\n"
            "        1,000.000\n"
            "            2.857\n"
            "           12.483\n"
            "          542.596\n"
            "           12.483\n"
            "           12.483\n"
            "          624.167\n"
            "          624.167\n"
            "          542.596\n"
            "          542.596\n"
            "           12.483\n"
            "          542.596");
  // Nothing outside the two fields, everything in the colour in force, the cursor hidden behind
  // the last result.
  for (int row = 1; row <= 43; ++row) {
    // Goes over the whole screen, so a field written one column too wide or a changed colour is
    // found wherever it lies.
    for (int col = 1; col <= 80; ++col) {
      const bool field =
          row >= 4 && row <= 29 && ((col >= 28 && col <= 36) || (col >= 61 && col <= 77));
      if (!field) {
        EXPECT_EQ(f.screen.CharAt(row, col), ' ') << row << "," << col;
      }
      EXPECT_EQ(f.screen.AttrAt(row, col), 31) << row << "," << col;
    }
  }
  EXPECT_FALSE(f.screen.CursorVisible());
  EXPECT_EQ(f.screen.CursorRow(), 29);
  EXPECT_EQ(f.screen.CursorCol(), 78);
}

TEST(ShowColumns, WritesInTheColourInForce) {
  ColumnsFixture f;
  f.screen.SetAttr(0x4E);  // yellow on red
  // Switched on beforehand, so the hidden cursor below is the work of ShowInputColumn and not the
  // state it started with.
  f.screen.ShowCursor(true);
  ShowInputColumn(f.app);
  EXPECT_EQ(f.screen.AttrAt(4, 28), 0x4E);
  EXPECT_EQ(f.screen.AttrAt(29, 36), 0x4E);
  EXPECT_EQ(f.screen.AttrAt(4, 61), 31);  // the result column was not drawn
  EXPECT_FALSE(f.screen.CursorVisible());
  EXPECT_EQ(f.screen.CursorRow(), 29);
  EXPECT_EQ(f.screen.CursorCol(), 37);
}

// Drawing also corrects the calculation: a value out of range is set to 0 in the item itself, not
// just on the screen. Inputs have to be at least 0 and below 1,000,000; results may be negative
// but have to fit the nine digits before the decimal point.
TEST(ShowColumns, RangeRulesClearTheStoredValues) {
  ColumnsFixture f;
  auto& in = f.app.calc.InputItems;
  auto& out = f.app.calc.ResultItems;
  in[0].value = -5;
  in[1].value = 1000000;
  in[2].value = 999999.99;
  in[3].value = 999999.996;  // passes the entry rule, rounds up to seven digits
  // Shown as 0.00 but kept as 0.004: rounding affects the display and not the stored value.
  in[4].value = 0.004;
  out[0].value = 1000000000;
  // Cleared, while -999999999 two lines below is kept; on the positive side 999999999.999 is still
  // within the range.
  out[1].value = -999999999.5;
  out[2].value = 999999999.999;
  out[3].value = -999999999;
  out[4].value = -5;
  // Nothing is computed here, so the results set by hand are the ones being judged.
  ShowColumns(f.app);

  EXPECT_EQ(in[0].value, 0);
  EXPECT_EQ(in[1].value, 0);
  EXPECT_EQ(in[2].value, 999999.99);
  EXPECT_EQ(in[3].value, 999999.996);
  EXPECT_EQ(in[4].value, 0.004);
  EXPECT_EQ(f.InputField(0), "     0.00");
  EXPECT_EQ(f.InputField(1), "     0.00");
  EXPECT_EQ(f.InputField(2), "999999.99");
  // Rounded to two decimals the value needs ten characters for a field of nine. It is written in
  // full behind a '%', eleven characters from column 28 to 38, and column 39 stays blank.
  EXPECT_EQ(f.screen.RowBytes(7, 28, 39), "%1000000.00 ");  // two columns past the field
  EXPECT_EQ(f.InputField(4), "     0.00");

  EXPECT_EQ(out[0].value, 0);
  EXPECT_EQ(out[1].value, 0);
  EXPECT_EQ(out[2].value, 999999999.999);
  EXPECT_EQ(out[3].value, -999999999);
  EXPECT_EQ(f.ResultField(0), "            0.000");
  EXPECT_EQ(f.ResultField(1), "            0.000");
  EXPECT_EQ(f.ResultField(2), "  999,999,999.999");
  EXPECT_EQ(f.ResultField(3), " -999,999,999.000");
  EXPECT_EQ(f.ResultField(4), "           -5.000");
}

TEST(UnitCalculation, ShowsPerCopyValues) {
  ColumnsFixture f;
  f.app.calc = ExampleA();
  // The results are recomputed from the inputs on each call. If the second pass divided the stored
  // per-copy values again, the turnover would drop from 11.215 to about 0.011.
  for (int pass = 0; pass < 2; ++pass) {  // F9 twice shows the same
    UnitCalculation(f.app);
    EXPECT_EQ(f.ResultField(0), "           11.215") << pass;   // Umsatz
    EXPECT_EQ(f.ResultField(3), "            7.000") << pass;   // Herstellungskosten
    EXPECT_EQ(f.ResultField(7), "            4.215") << pass;   // Deckungsbeitrag
    EXPECT_EQ(f.ResultField(8), "           37.583") << pass;   // percent: not divided
    EXPECT_EQ(f.ResultField(10), "            4.215") << pass;  // Gewinn
    EXPECT_EQ(f.ResultField(11), "           37.583") << pass;
    EXPECT_EQ(f.ResultField(12), "            7.000") << pass;  // Investitionskosten
    EXPECT_EQ(f.ResultField(14), "        1,000.000") << pass;  // Druckauflage
    EXPECT_EQ(f.ResultField(15), "            2.857") << pass;  // Multiplikator
    EXPECT_EQ(f.ResultField(16), "           12.483") << pass;
    EXPECT_EQ(f.ResultField(17), "          542.596") << pass;
    EXPECT_EQ(f.ResultField(20), "          624.167") << pass;
    // The quotient is stored unrounded: 12000 / 1.07 divided by 1000 copies is 1200 / 107.
    EXPECT_DOUBLE_EQ(f.app.calc.ResultItems[Result::kUmsatz].value, 1200.0 / 107);
  }
  // The input column is not drawn.
  EXPECT_EQ(f.screen.Region(4, 29, 28, 36).find_first_not_of(" \n"), std::string::npos);
}

TEST(UnitCalculation, DividesTheMoneyResultsOnly) {
  ColumnsFixture f;
  // Every money result non-zero: costs, royalty, other costs and revenue, overhead, guarantee.
  f.app.calc = testing::WithInputs({{Input::kLadenpreis, 10},
                                    {Input::kVerkaufsauflage, 100},
                                    {Input::kFreiexemplare, 10},
                                    {Input::kVertriebsstueckkosten, 1},
                                    {Input::kFesterWerbeetat, 200},
                                    {Input::kFixeHerstellkosten, 300},
                                    {Input::kVarHerstellstueckkosten, 2},
                                    {Input::kHonorarsatzLpAnr, 10},
                                    {Input::kHonorargarantieAnr, 50},
                                    {Input::kSonstigeKosten, 40},
                                    {Input::kSonstigeErloese, 20},
                                    {Input::kGemeinkostensatzNp, 10}});
  Compute(f.app.calc, f.app.engine);
  // The totals have to be copied first, because UnitCalculation replaces the results in the
  // calculation by the per-copy values.
  const Calculation totals = f.app.calc;
  UnitCalculation(f.app);
  for (int k = 0; k < kResultCount; ++k) {
    // Results 8 and 11 are percentages, and from 14 on come the print run, the multiplier and
    // other figures that are not totals of money; these have to stay as they are.
    const bool money = k <= 7 || k == 9 || k == 10 || k == 12 || k == 13;
    const double want = money ? totals.ResultItems[k].value / 100 : totals.ResultItems[k].value;
    if (money) {
      // Zero divided by 100 is still zero, so a zero total could not show whether the division
      // took place.
      EXPECT_NE(totals.ResultItems[k].value, 0) << k;
    }
    EXPECT_DOUBLE_EQ(f.app.calc.ResultItems[k].value, want) << k;
  }
}

TEST(UnitCalculation, WithoutSalesShowsTheTotals) {
  ColumnsFixture f;
  // Verkaufsauflage is left out and stays 0. Dividing by it would give infinity or NaN, so the
  // totals have to be shown undivided.
  f.app.calc = testing::WithInputs({{Input::kLadenpreis, 20},
                                    {Input::kFreiexemplare, 100},
                                    {Input::kRabattsatz, 40},
                                    {Input::kFixeHerstellkosten, 5000},
                                    {Input::kVarHerstellstueckkosten, 2},
                                    {Input::kMehrwertsteuersatz, 7}});
  Compute(f.app.calc, f.app.engine);
  ShowResultColumn(f.app);
  const std::string totals = f.screen.Region(4, 29, 61, 77);
  // The 100 free copies are still produced: 5000 + 100 * 2 = 5,200.
  EXPECT_EQ(f.ResultField(3), "        5,200.000");

  // Wipes the first drawing, so the comparison cannot succeed on what ShowResultColumn left
  // behind.
  f.screen.Clear();
  UnitCalculation(f.app);
  EXPECT_EQ(f.screen.Region(4, 29, 61, 77), totals);
}

}  // namespace
}  // namespace zelvora
