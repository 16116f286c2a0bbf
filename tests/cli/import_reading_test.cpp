// Reading the cells of an imported table: numbers as spreadsheets write them by the table's
// form, and the header's columns.
#include <gtest/gtest.h>

#include "cli/internal/spreadsheet_number.h"
#include "cli/internal/table_columns.h"
#include "cli/internal/table_details.h"
#include "cli/internal/table_header.h"

namespace zelvora {
namespace {

// Checks the two steps that turn imported text into data: reading one cell as a number under the
// table's decimal mark, and matching the header's names to known columns. Both report failure as
// text, with an empty text or list meaning success, so the tests compare complete messages. The
// number cases are a table run through one loop; the header tests start from the program's own
// list of column names and change single entries, so they follow that list when it grows.
struct NumberCase {
  const char* cell;
  DecimalMark mark;
  double value;
  const char* failure;  // "" when the cell reads as value
};

TEST(SpreadsheetNumber, ReadsWhatASpreadsheetWritesAndRefusesWhatReadsTwoWays) {
  constexpr DecimalMark de = DecimalMark::kComma, en = DecimalMark::kPoint;
  // A separator between groups of three is read as the table's form says: 3.000 is 3000 in German
  // form, and 3,000 is 3000 with decimal points. A mark that fits no such group, as in 1.5 in a
  // German table, is refused with both readings named and not guessed. 0,500 is refused as well
  // although three digits follow, since a grouped number does not begin with 0. One currency or
  // percent sign may stand beside the number, but not both.
  const NumberCase cases[] = {
      // German form: "." or a blank between groups of three, a decimal comma.
      {"3.000", de, 3000, ""},
      {"4.300,00", de, 4300, ""},
      {"1.234.567,5", de, 1234567.5, ""},
      {"1 234,5", de, 1234.5, ""},
      {"1\xC2\xA0"
       "234,5",
       de, 1234.5, ""},
      {"1\xE2\x80\xAF"
       "234,5",
       de, 1234.5, ""},
      {"24,00 \xE2\x82\xAC", de, 24, ""},
      {"24,00\xC2\xA0\xE2\x82\xAC", de, 24, ""},
      {"\xE2\x82\xAC 24,00", de, 24, ""},
      {"EUR 1.234,50", de, 1234.5, ""},
      {"45 %", de, 45, ""},
      {"-5 \xE2\x82\xAC", de, -5, ""},
      {"1,23E+03", de, 1230, ""},
      {"1,5e-20", de, 1.5e-20, ""},
      {"  19,90  ", de, 19.9, ""},
      {"0,30000000000000004", de, 0.30000000000000004, ""},
      {"1.5", de, 0,
       "\"1.5\" kann 1,5 (Punkt als Dezimalzeichen) oder 15 (Punkt als "
       "Tausendertrennzeichen) heißen"},
      {"3.00", de, 0,
       "\"3.00\" kann 3 (Punkt als Dezimalzeichen) oder 300 (Punkt als "
       "Tausendertrennzeichen) heißen"},
      {"12.34.567", de, 0, "\"12.34.567\" ist keine Zahl"},
      {"1,234.50", de, 0,
       "\"1,234.50\" ist mit Dezimalpunkt geschrieben (1234,5), die Tabelle "
       "mit Dezimalkomma"},
      {"1.234 567", de, 0, "\"1.234 567\" ist keine Zahl"},
      // Decimal points: "," between groups of three.
      {"3,000", en, 3000, ""},
      {"\"3,000\"", en, 0, "\"\"3,000\"\" ist keine Zahl"},
      {"1,234.50", en, 1234.5, ""},
      {"$1,234.50", en, 1234.5, ""},
      {"1.23E+03", en, 1230, ""},
      {"1e3", en, 1000, ""},
      {"+7", en, 7, ""},
      {"1,5", en, 0,
       "\"1,5\" kann 1.5 (Komma als Dezimalzeichen) oder 15 (Komma als "
       "Tausendertrennzeichen) heißen"},
      {"0,500", en, 0,
       "\"0,500\" kann 0.5 (Komma als Dezimalzeichen) oder 500 (Komma als "
       "Tausendertrennzeichen) heißen"},
      {"4.300,00", en, 0,
       "\"4.300,00\" ist mit Dezimalkomma geschrieben (4300), die Tabelle "
       "mit Dezimalpunkt"},
      {"1 234.5", en, 0, "\"1 234.5\" ist keine Zahl"},
      {"zwanzig", en, 0, "\"zwanzig\" ist keine Zahl"},
      {"12 5", en, 0, "\"12 5\" ist keine Zahl"},
      {"\xE2\x82\xAC", en, 0, "\"\xE2\x82\xAC\" ist keine Zahl"},
      {"5 % \xE2\x82\xAC", en, 0, "\"5 % \xE2\x82\xAC\" ist keine Zahl"},
      {"1e99999", en, 0, "\"1e99999\" ist keine Zahl"},
      {"--5", en, 0, "\"--5\" ist keine Zahl"},
      {"1,000,00", en, 0, "\"1,000,00\" ist keine Zahl"},
  };
  for (const NumberCase& c : cases) {
    const SpreadsheetNumber n = ReadSpreadsheetNumber(c.cell, c.mark);
    EXPECT_EQ(n.failure, c.failure) << c.cell;
    // The value is compared only for cells that should read, and exactly, so 0,30000000000000004
    // must keep its last digit.
    if (*c.failure == '\0') {
      EXPECT_EQ(n.value, c.value) << c.cell;
    }
  }
  // A blank cell is reported as empty, apart from cells that are no number.
  EXPECT_TRUE(ReadSpreadsheetNumber("  ", de).empty);
  EXPECT_TRUE(ReadSpreadsheetNumber("", en).empty);
}

TEST(SpreadsheetNumber, DecimalSumsAreExactBeforeTheyAreRounded) {
  // Adding the doubles 0.1 and 0.2 gives 0.30000000000000004, so the sum has to be formed from the
  // decimal texts and rounded once.
  EXPECT_EQ(SumOfPlainNumbers({"0.1", "0.2"}), 0.3);
  EXPECT_EQ(SumOfPlainNumbers({"2.40", "0.90"}), 3.3);
  // The exact sum has more digits than a double holds and rounds to 1.
  EXPECT_EQ(SumOfPlainNumbers({"1.5E-20", "1"}), 1.0);
  EXPECT_EQ(SumOfPlainNumbers({"-1", "0.25"}), -0.75);
  // Numbers 600 powers of ten apart give no sum at all, so a caller has to handle the missing
  // value. An empty list sums to 0.
  EXPECT_EQ(SumOfPlainNumbers({"1E-300", "1E300"}), std::nullopt);
  EXPECT_EQ(SumOfPlainNumbers({}), 0.0);
}

TEST(TableHeader, NamesMatchAsColumnsDoAndMissingOrTwiceNamedColumnsRefuseTheTable) {
  std::vector<std::string> cells = TableColumnNames();
  // Case, dots and blanks do not count; the results may be left out.
  cells[2] = "LADENPREIS ";
  cells[9] = "Var Herstellstueckkosten";  // no umlaut: not the name
  // Cuts the list after the inputs, so the results are missing here and must not be reported. The
  // column added next is therefore number 29.
  cells.resize(2 + kInputCount);
  cells.push_back("Notizen");
  TableHeader header = ReadTableHeader(cells);
  EXPECT_EQ(header.columns[2].kind, ImportColumn::Kind::kInput);
  // Messages count columns from 1, so index 9 is Spalte 10. The misspelt column is offered as a
  // guess within the failure and gets no note of its own.
  EXPECT_EQ(header.failures,
            std::vector<std::string>{"die Kopfzeile hat keine Spalte Var.Herstellstückkosten "
                                     "(ist Spalte 10 \"Var Herstellstueckkosten\" gemeint?)"});
  EXPECT_EQ(header.notes, std::vector<std::string>{"Spalte 29 \"Notizen\" ist keine bekannte "
                                                   "Spalte und wird nicht gelesen"});

  // The full list has 54 names, results included, so the repeated ladenpreis lands in column 55.
  cells = TableColumnNames();
  cells[3] = "Verkaufsauflage (Stück)";
  cells.push_back("ladenpreis");
  header = ReadTableHeader(cells);
  EXPECT_EQ(header.failures,
            (std::vector<std::string>{
                "Spalte 55 \"ladenpreis\" nennt die Spalte Ladenpreis ein zweites Mal (zuerst "
                "Spalte 3)",
                "die Kopfzeile hat keine Spalte Verkaufsauflage (ist Spalte 4 \"Verkaufsauflage "
                "(Stück)\" gemeint?)"}));
  // The unknown heading "Verkaufsauflage (Stück)" is already named in the failure, so no note
  // repeats it.
  EXPECT_TRUE(header.notes.empty());

  // The detail columns all or none.
  cells = ColumnNamesWithDetails();
  EXPECT_TRUE(ReadTableHeader(cells).failures.empty());
  EXPECT_TRUE(ReadTableHeader(cells).details);
  // Without its last name the list has some detail columns but not all, and that refuses the
  // table.
  cells.pop_back();
  EXPECT_EQ(ReadTableHeader(cells).failures,
            std::vector<std::string>{"die Kopfzeile hat keine Spalte Wert 20"});
  // One missing letter is near enough for a suggestion; a word unlike any column gives an empty
  // text.
  EXPECT_EQ(NearestColumnName("Verkaufsauflge"), "Verkaufsauflage");
  EXPECT_EQ(NearestColumnName("Notizen"), "");
}

TEST(TableHeader, EveryKnownNameIsOneColumn) {
  const std::vector<std::string>& names = ColumnNamesWithDetails();
  // Each name is compared with those before it, which covers every pair once. Two names with the
  // same kind and index would be taken for one column named twice, and a table with the full
  // header would be refused.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const ImportColumn c = ColumnOfHeaderName(names[i]);
    EXPECT_NE(c.kind, ImportColumn::Kind::kIgnored) << names[i];
    for (std::size_t j = 0; j < i; ++j) {
      const ImportColumn other = ColumnOfHeaderName(names[j]);
      EXPECT_FALSE(other.kind == c.kind && other.index == c.index) << names[i] << names[j];
    }
  }
}

}  // namespace
}  // namespace zelvora
