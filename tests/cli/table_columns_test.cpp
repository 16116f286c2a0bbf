/*
 * Checks the text helpers behind the table output with fixed inputs and exact expected strings.
 * Column names, number text and CSV quoting are tested first, then the conversion of raw bytes to
 * visible glyphs, and last the wrapping of titles to a width. The tests share no state, so they
 * can run in any order.
 */
#include "cli/internal/table_columns.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "cli/internal/compare_table.h"
#include "cli/internal/display_text.h"
#include "cli/internal/table_format.h"

namespace zelvora {
namespace {

TEST(TableColumns, NamesAreTheLabelsWithoutMarksDotsAndBlanks) {
  const std::vector<std::string>& names = TableColumnNames();
  ASSERT_EQ(names.size(), 54u);
  // Order counts: 2 leading names, 26 inputs, 26 results. Labels found in both groups get "
  // (Ergebnis)" on the result, so each name stays unique. Inner dots and double blanks stay.
  const std::vector<std::string> expected{
      "Datei", "Titel",
      // the inputs
      "Ladenpreis", "Verkaufsauflage", "Freiexemplare", "Rabattsatz", "Vertriebsstückkosten",
      "Fester Werbeetat", "Fixe Herstellkosten", "Var.Herstellstückkosten", "Honorarsatz/Lp",
      "Honorarsatz/Nlp", "Honorarsatz/Np", "Honorarstückkosten", "Honorarpauschale",
      "Honorarsatz/Lp  (anr.)", "Honorarsatz/Nlp (anr.)", "Honorarsatz/Np  (anr.)",
      "Honorarstückko. (anr.)", "Honorargarantie (anr.)", "Sonstige Kosten", "Sonstige Erlöse",
      "Mehrwertsteuersatz", "Vertriebskostensatz/Np", "Werbekostensatz/Np", "Gemeinkostensatz/Np",
      "Gewinnsatz/Np", "Deckungsbeitrag",
      // the results
      "Umsatz", "Vertriebskosten", "Werbekosten", "Herstellungskosten", "Honorarkosten",
      "Sonstige Kosten (Ergebnis)", "Sonstige Erlöse (Ergebnis)", "Deckungsbeitrag (Ergebnis)",
      "Deckungsspanne.%", "Gemeinkosten", "Gewinn", "Gewinnspanne...%", "Investitionskosten",
      "Absatzhon.  (anr.)", "Druckauflage", "Multiplikator", "DS-Ladenpreis", "DS-Verkaufsauflage",
      "Mindest-Lp  I", "Mindest-Lp II", "Deckungsauflage  I", "Deckungsauflage II",
      "Verkaufsauflage  I", "Verkaufsauflage II", "DB-Ladenpreis", "DB-Verkaufsauflage"};
  EXPECT_EQ(names, expected);
}

TEST(TableColumns, ShortestNumberReadsBackToTheSameDouble) {
  struct Case {
    double v;
    const char* point;
    const char* comma;
  };
  // Negative zero loses its sign, 1.5e-20 is still written out in digits, and 1.5e-30 takes an
  // exponent.
  const Case cases[] = {
      {0, "0", "0"},
      {-0.0, "0", "0"},
      {12.5, "12.5", "12,5"},
      {1000000, "1000000", "1000000"},
      {0.1 + 0.2, "0.30000000000000004", "0,30000000000000004"},
      {-3, "-3", "-3"},
      {11214.953271028038, "11214.953271028038", "11214,953271028038"},
      {0.001, "0.001", "0,001"},
      {1.5e-20, "0.000000000000000000015", "0,000000000000000000015"},
      {1.5e-30, "1.5e-30", "1,5e-30"},
      {-2.5e24, "-2.5e+24", "-2,5e+24"},
      {999999999.999, "999999999.999", "999999999,999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortestNumber(c.v), c.point) << c.v;
    EXPECT_EQ(ShortestNumber(c.v, ','), c.comma) << c.v;
    // The sign lost from -0.0 passes here because -0.0 == 0.0.
    EXPECT_EQ(std::strtod(ShortestNumber(c.v).c_str(), nullptr), c.v) << c.v;
  }
}

TEST(TableColumns, CsvFieldsAreQuotedOnlyWhenTheyMustBe) {
  EXPECT_EQ(CsvField("Roman", ','), "Roman");
  EXPECT_EQ(CsvField("Roman, gebunden", ','), "\"Roman, gebunden\"");
  // Quoting depends on the separator in use: a comma is plain text when fields are split by
  // semicolons.
  EXPECT_EQ(CsvField("Roman, gebunden", ';'), "Roman, gebunden");
  EXPECT_EQ(CsvField("Teil; 2", ';'), "\"Teil; 2\"");
  EXPECT_EQ(CsvField("Das \"Buch\"", ','), "\"Das \"\"Buch\"\"\"");
  EXPECT_EQ(CsvField("a\nb", ','), "\"a\nb\"");
  // A bare CR ends a record for spreadsheets as LF does.
  EXPECT_EQ(CsvField("a\rb", ','), "\"a\rb\"");
  EXPECT_EQ(CsvField("a\rb", ';'), "\"a\rb\"");
}

TEST(DisplayText, ControlBytesBecomeTheirGlyphs) {
  // The literal is split because the "c" of "cher" would otherwise be read as part of the hex
  // escape.
  EXPECT_EQ(DisplayText("B\x81"
                        "cher\x1b[2J\x07"),
            "Bücher←[2J•");
  EXPECT_EQ(TrimmedDisplayText("Titel \x01   "), "Titel ☺");
  EXPECT_EQ(TrimmedDisplayText("     "), "");
  // Names from the file system: valid UTF-8 stays, control and stray bytes are shown as glyphs.
  EXPECT_EQ(DisplayFileName("ÜBER.DAT"), "ÜBER.DAT");
  EXPECT_EQ(DisplayFileName("A\x1b]0;x\x07.DAT"), "A←]0;x•.DAT");
  EXPECT_EQ(DisplayFileName("\x81"
                            "BER.DAT"),
            "üBER.DAT");
  // C2 9B is valid UTF-8 for the control character U+009B, so its two bytes are shown as separate
  // glyphs instead of being kept.
  EXPECT_EQ(DisplayFileName("\xc2\x9b"
                            "2J"),
            "┬¢2J");
  // Counts characters, not bytes: "ü" takes two bytes in UTF-8.
  EXPECT_EQ(DisplayWidth("Bücher"), 6u);
}

TEST(CompareTable, TitlesWrapAtBlanksAndLongWordsAreCut) {
  using Lines = std::vector<std::string>;
  // "Beispiel: Roman," has 16 characters, so "gebunden," no longer fits into 17.
  EXPECT_EQ(WrapText("Beispiel: Roman, gebunden, 320 Seiten", 17),
            (Lines{"Beispiel: Roman,", "gebunden, 320", "Seiten"}));
  // The cut falls after 17 characters, which are 19 bytes, so no umlaut is split.
  EXPECT_EQ(WrapText("Übersetzungsförderungsprogramm", 17),
            (Lines{"Übersetzungsförde", "rungsprogramm"}));
  EXPECT_EQ(WrapText("  zwei   Wörter ", 17), (Lines{"zwei Wörter"}));
  // Empty text gives no lines at all, not one empty line.
  EXPECT_EQ(WrapText("", 17), Lines{});
}

}  // namespace
}  // namespace zelvora
