/*
 * Checks report text character by character: the dash and title lines, the headings, single rows
 * and two whole blocks. Texts with umlauts go through Cp437, since the widths count bytes and an
 * umlaut has to take just one. The row tests set values directly and compute nothing.
 * WriteValueBlock and WriteDetailBlock also change the calculation they are given, so the block
 * test compares the stored values as well as the text.
 */
#include "report/report_lines.h"

#include <gtest/gtest.h>

#include "base/cp437.h"

namespace zelvora {
namespace {

const std::string kBlank3 = "   ";

TEST(ReportLines, DashTitleAndPerCopyHeading) {
  EXPECT_EQ(ReportDashLine(), kBlank3 + std::string(74, '-'));

  std::string title = Cp437("Übermaß & Öl für Bücher");
  // Padding comes after the conversion: in UTF-8 an umlaut is two bytes, and the title would end
  // up too short. The line is then 3 blanks, 65 for the title, 1 blank and 8 for the time, 77 in
  // all.
  title.resize(kTitleWidth, ' ');
  const std::string line = ReportTitleLine(title, ReportTimeOfDay(9, 5, 7));
  EXPECT_EQ(line, kBlank3 + title + " 09:05:07");
  EXPECT_EQ(line.size(), 77u);
  // A title of another length still fills exactly columns 4 to 68.
  EXPECT_EQ(ReportTitleLine("Kurz", "23:59:59"),
            kBlank3 + "Kurz" + std::string(61, ' ') + " 23:59:59");
  EXPECT_EQ(ReportTitleLine(std::string(70, 'x'), "00:00:00"),
            kBlank3 + std::string(65, 'x') + " 00:00:00");

  const std::string heading = PerCopyHeading();
  EXPECT_EQ(heading, Cp437("   Aufgeteilte KOSTEN und ERLÖSE         STÜCKRECHNUNG"));
  EXPECT_EQ(heading.size(), 54u);
  EXPECT_EQ(heading.find("STCKRECHNUNG"), std::string::npos);
  // The count starts at 0, so 41 is column 42. This holds only while the Ö before it is a single
  // byte.
  EXPECT_EQ(heading.substr(41, 2), Cp437("ST"));  // column 42
}

TEST(ReportLines, VariantHeadingsComeFromTheResultLabels) {
  struct Case {
    int result;
    int input;
    const char* heading;
  };
  // Input 0 belongs to the price results and input 1 to the quantity results. A heading is three
  // blanks and 19 characters of the label in capitals, 22 in all.
  const Case cases[] = {
      {16, 0, "   DS-LADENPREIS      "}, {17, 1, "   DS-VERKAUFSAUFLAGE "},
      {18, 0, "   MINDEST-LP  I      "}, {19, 0, "   MINDEST-LP II      "},
      {22, 1, "   VERKAUFSAUFLAGE  I "}, {23, 1, "   VERKAUFSAUFLAGE II "},
      {24, 0, "   DB-LADENPREIS      "}, {25, 1, "   DB-VERKAUFSAUFLAGE "},
  };
  // The loop indexes ReportVariants() by the table's size, so a different count has to stop the
  // test here.
  ASSERT_EQ(ReportVariants().size(), std::size(cases));
  for (std::size_t v = 0; v < std::size(cases); ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(ReportVariants()[v].result, cases[v].result);
    EXPECT_EQ(ReportVariants()[v].input, cases[v].input);
    const std::string heading = VariantHeading(ResultLabel(cases[v].result));
    EXPECT_EQ(heading, cases[v].heading);
    EXPECT_EQ(heading.size(), 22u);
  }
  // Only the dots at the end turn into blanks; other letters than a to z stay.
  EXPECT_EQ(VariantHeading(Cp437("* Erlöse.x..")), Cp437("   ERLöSE.X  "));
}

TEST(ReportLines, ValueRowsHaveTheColumnsOfTheForm) {
  Calculation calc = NewCalculation();
  calc.InputItems[Input::kLadenpreis].value = 20;
  calc.ResultItems[Result::kUmsatz].value = 11214.953271;
  calc.InputItems[Input::kSonstigeErloese].value = 1234.5;
  calc.ResultItems[Result::kMindestLpII].value = -5;
  calc.InputItems[Input::kDeckungsbeitrag].value = 999999.99;
  calc.ResultItems[Result::kDbVerkaufsauflage].value = 999999999.999;

  // Row i pairs input i with result i. The input field is 9 wide with two decimals and no
  // separators, the result field 17 wide with three decimals and commas, so 11214.953271 is cut to
  // 11,214.953.
  EXPECT_EQ(ValueRow(calc, 0),
            "   Ladenpreis.............     20.00     Umsatz.............       11,214.953");
  EXPECT_EQ(ValueRow(calc, 19), Cp437("   Sonstige Erlöse........   1234.50     Mindest-Lp "
                                      "II......           -5.000"));
  EXPECT_EQ(ValueRow(calc, 25),
            "   Deckungsbeitrag........ 999999.99     DB-Verkaufsauflage.  999,999,999.999");
  for (int i = 0; i < kInputCount; ++i) EXPECT_EQ(ValueRow(calc, i).size(), 77u) << i;
}

TEST(ReportLines, DetailRowsCarryTheDetailItemsThenOnlyResults) {
  Calculation calc = NewCalculation();
  calc.DetailItems[1].label = Cp437("Übersetzung             ");
  calc.DetailItems[1].value = 4000.5;
  calc.DetailItems[20].value = 0.5;
  calc.ResultItems[Result::kUmsatz].value = 3.25;
  calc.ResultItems[Result::kVerkaufsauflageI].value = 1500;

  // Row i shows detail item i + 1: row 0 has item 1 and row 19 has item 20. In row 22 the left 36
  // columns are blank and only the result is left.
  EXPECT_EQ(DetailRow(calc, 0), Cp437("   Übersetzung               4000.50     "
                                      "Umsatz.............            3.250"));
  EXPECT_EQ(DetailRow(calc, 19), Cp437("   Sonst. Erlöse 5              0.50     Mindest-Lp "
                                       "II......            0.000"));
  EXPECT_EQ(DetailRow(calc, 22),
            std::string(36, ' ') + "   * Verkaufsauflage  I.        1,500.000");
  for (int i = 0; i < kResultCount; ++i) EXPECT_EQ(DetailRow(calc, i).size(), 77u) << i;
}

TEST(ReportLines, BlocksApplyTheValueRulesAndKeepThem) {
  struct InputCase {
    double value;
    double stored;
    const char* field;
  };
  // An input below 0 or from 1000000 up becomes 0. 999999.996 is still below the limit and stays,
  // but rounds to 1000000.00, ten characters for nine places, and is printed in full behind a
  // percent sign.
  const InputCase inputs[] = {
      {-5, 0, "     0.00"},
      {1000000, 0, "     0.00"},
      {0.004, 0.004, "     0.00"},
      {999999.99, 999999.99, "999999.99"},
      {999999.996, 999999.996, "%1000000.00"},
  };
  struct ResultCase {
    double value;
    double stored;
    const char* field;
  };
  // The limits are not symmetric: 999999999.999 stays, while -999999999.5 already becomes 0, since
  // the lowest value kept is -999999999.
  const ResultCase results[] = {
      {1e9, 0, "            0.000"},           {999999999.999, 999999999.999, "  999,999,999.999"},
      {-999999999.5, 0, "            0.000"},  {-999999999, -999999999, " -999,999,999.000"},
      {-1234.5, -1234.5, "       -1,234.500"},
  };
  Calculation calc = NewCalculation();
  for (std::size_t n = 0; n < std::size(inputs); ++n) calc.InputItems[n].value = inputs[n].value;
  for (std::size_t n = 0; n < std::size(results); ++n) {
    calc.ResultItems[n].value = results[n].value;
  }
  ReportLines lines;
  WriteValueBlock(calc, lines);
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines.front(), ReportDashLine());
  EXPECT_EQ(lines.back(), ReportDashLine());
  for (std::size_t n = 0; n < std::size(inputs); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(calc.InputItems[n].value, inputs[n].stored);
    const std::string& row = lines[1 + n];
    const std::string field = inputs[n].field;
    EXPECT_EQ(row.substr(27, field.size()), field);
    // A value too wide for its picture pushes the rest of the row to the right.
    EXPECT_EQ(row.size(), 77 + field.size() - 9);
  }
  for (std::size_t n = 0; n < std::size(results); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(calc.ResultItems[n].value, results[n].stored);
    const std::string& row = lines[1 + n];
    // Read from the end, because the 11 characters of the last input case shift the result by two
    // columns and make the row 79 long.
    EXPECT_EQ(row.substr(row.size() - 17), results[n].field);
  }

  Calculation details = NewCalculation();
  details.DetailItems[1].value = -3;
  details.DetailItems[2].value = 1000000;
  details.DetailItems[3].value = 12.346;
  details.ResultItems[Result::kDeckungsauflageII].value = 2e9;
  ReportLines detailLines;
  WriteDetailBlock(details, detailLines);
  ASSERT_EQ(detailLines.size(), 28u);
  EXPECT_EQ(details.DetailItems[1].value, 0);
  EXPECT_EQ(details.DetailItems[2].value, 0);
  // Rounding touches only the text: 12.346 stays stored and prints as 12.35.
  EXPECT_EQ(details.DetailItems[3].value, 12.346);
  EXPECT_EQ(details.ResultItems[Result::kDeckungsauflageII].value, 0);
  EXPECT_EQ(detailLines[1].substr(27, 9), "     0.00");
  EXPECT_EQ(detailLines[3].substr(27, 9), "    12.35");
  EXPECT_EQ(detailLines[22].substr(60), "            0.000");
}

}  // namespace
}  // namespace zelvora
