// sensitivity: every figure against what "table --set INPUT=VALUE" prints for that value, the
// order by effect, the sides the entry rule refuses, the text forms and the usage errors.
#include "cli/internal/sensitivity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "cli/cli_fixture.h"
#include "cli/internal/item_names.h"
#include "cli/internal/table_columns.h"
#include "cli/sensitivity_command.h"
#include "support/command.h"

namespace zelvora {
namespace sensitivity_test {

using testing::CliFolder;
using testing::RunCli;

// What one run leaves behind. The two streams are kept apart so that a test can demand an exact
// message on the error stream and, at the same time, an empty output.
struct Outcome {
  int status;
  std::string out, err;
};

// Calls the command's own function with string streams in place of the terminal, so a test sees
// the exact bytes written and the status returned.
Outcome Sensitivity(SensitivityArguments a) {
  std::ostringstream out, err;
  CommandStreams io{out, err, false};
  const int status = RunSensitivity(a, io);
  return {status, out.str(), err.str()};
}

// JSON is the form the figures are checked in: its numbers can be compared as doubles, and a side
// that was refused is null there, which cannot be mistaken for 0.
SensitivityArguments Json(const std::string& file, const std::string& show = "Gewinn",
                          const std::string& by = "10") {
  SensitivityArguments a;
  a.file = file;
  a.show = show;
  a.by = by;
  a.table.format = TableFormat::kJson;
  return a;
}

// The result column of "table --csv --set NAME=VALUE FILE", read back as a number.
double TableSet(const std::string& file, const std::string& name, double value,
                const std::string& result) {
  // The value travels as text, so it has to read back as the same double. Otherwise the table
  // would compute with a slightly different input and the exact comparison in the tests would
  // fail.
  const auto run = RunCli(
      {"table", "--csv", "--columns", result, "--set", name + "=" + ShortestNumber(value), file});
  EXPECT_EQ(run.status, 0) << run.err;
  // One column and one file give a header line and one number. Skipping the two characters of the
  // line end leaves the number in front, and std::stod stops at the next line end.
  const std::size_t line = run.out.find("\r\n");
  return std::stod(run.out.substr(line + 2));
}

// The same reading without a change. Inputs and results are both columns of the table, so this
// gives an input's value as well as the base result.
double TableValue(const std::string& file, const std::string& column) {
  const auto run = RunCli({"table", "--csv", "--columns", column, file});
  EXPECT_EQ(run.status, 0) << run.err;
  return std::stod(run.out.substr(run.out.find("\r\n") + 2));
}

TEST(Sensitivity, EveryFigureIsWhatTableSetGivesAndTheRowsGoByEffect) {
  CliFolder folder;
  struct Case {
    std::string file;
    const char* show;
    const char* by;
  };
  // A guarantee that binds on one side bends the result, so the minus figure cannot be derived by
  // mirroring the plus figure. Each side needs a calculation of its own.
  Calculation details = testing::ExampleDetails();
  details.InputItems[Input::kHonorarsatzLp].value = 8;
  details.InputItems[Input::kHonorargarantieAnr].value = 3000;
  details.InputItems[Input::kHonorarsatzNpAnr].value = 10;
  const Case cases[] = {
      {testing::ShippedExample().string(), "Gewinn", "10"},
      {testing::ShippedExample().string(), "Gewinnspanne", "25"},
      {folder.Write("B.DAT", testing::ExampleB()).string(), "R7", "10"},
      // Detail sums folded into two inputs, a royalty guarantee that binds on one side.
      {folder.Write("D.DAT", details).string(), "Gewinn", "7.5"},
      {testing::ShippedExample().string(), "Mindest-Lp I", "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " " + c.show + " " + c.by);
    const Outcome run = Sensitivity(Json(c.file, c.show, c.by));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json rows = nlohmann::json::parse(run.out);
    // The rows carry no column for the unchanged result, so the base that the effects are measured
    // from is taken from the table command.
    const double base = TableValue(c.file, c.show);
    // Every input that is not 0, once.
    std::vector<std::string> names, nonZero;
    for (const std::string& name : InputColumnNames()) {
      // A percentage of 0 is 0, so such an input could not move the result and is expected to have
      // no row.
      if (TableValue(c.file, name) != 0) nonZero.push_back(name);
    }
    // Starts above any effect that can occur here, so that the first row passes the order check.
    double previous = 1e300;
    for (const nlohmann::json& row : rows) {
      const std::string name = row["Eingabe"];
      names.push_back(name);
      EXPECT_EQ(row["Wert"].get<double>(), TableValue(c.file, name)) << name;
      double effect = 0;
      for (const char* side : {"minus", "plus"}) {
        const nlohmann::json& value = row[std::string("Wert ") + side];
        const nlohmann::json& result = row[std::string("Ergebnis ") + side];
        // None of these cases reaches a value the entry rule refuses, so both sides must be
        // filled. Stopping here also keeps the next lines from converting a null to a number.
        ASSERT_FALSE(value.is_null()) << name << " " << side;
        // Compared without a tolerance: both commands have to run the same calculation and print
        // enough digits to give the double back.
        EXPECT_EQ(result.get<double>(), TableSet(c.file, name, value.get<double>(), c.show))
            << name << " " << side;
        // A row is ranked by the larger of its two distances from the base, in either direction.
        // Rows of equal effect may stand in any order, hence the "less or equal" below.
        effect = std::max(effect, std::fabs(result.get<double>() - base));
      }
      EXPECT_LE(effect, previous) << name;
      previous = effect;
    }
    // The rows stand by effect and the column names in input order, so both lists are sorted
    // before they are compared. Sorting keeps duplicates, so an input listed twice fails as well
    // as one left out.
    std::sort(names.begin(), names.end());
    std::sort(nonZero.begin(), nonZero.end());
    EXPECT_EQ(names, nonZero);
  }
}

TEST(Sensitivity, ChangedValuesAreTheDecimalsAPersonWouldType) {
  struct Case {
    double v, percent, changed;
  };
  const Case cases[] = {
      {19.9, -10, 17.91}, {19.9, 10, 21.89}, {2, 7.5, 2.15},
      {0.1, -30, 0.07},   {1000, 100, 2000}, {7, -100, 0},
  };
  for (const Case& c : cases) {
    // Exact equality is the point. In doubles 0.1 × 0.7 is 0.06999999999999999, which would show
    // up in the table as it is, while the expected value is the double that 0.07 reads as.
    EXPECT_EQ(ChangedByPercent(c.v, c.percent), c.changed) << c.v << " " << c.percent;
  }
}

TEST(Sensitivity, ASideTheEntryRuleRefusesStaysEmpty) {
  CliFolder folder;
  Calculation calc = testing::ExampleA();
  calc.InputItems[Input::kFixeHerstellkosten].value = 950000;  // +10 %: 1045000
  const std::string file = folder.Write("A.DAT", calc).string();
  const Outcome run = Sensitivity(Json(file));
  // A refused side does not make the run fail; the other side is still worth printing.
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json rows = nlohmann::json::parse(run.out);
  // The largest effect: -10 % of 950000 (95000) is the first row.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0]["Eingabe"], "Fixe Herstellkosten");
  EXPECT_EQ(rows[0]["Wert minus"], 855000);
  // Value and result are both null: without an admitted value there is nothing to compute, and a 0
  // would read as a real result.
  EXPECT_TRUE(rows[0]["Wert plus"].is_null());
  EXPECT_TRUE(rows[0]["Ergebnis plus"].is_null());
  // The same table --set refuses.
  const auto refused = RunCli({"table", "--set", "Fixe Herstellkosten=1045000", file});
  EXPECT_EQ(refused.status, 2);
  // In CSV the side's cells are empty.
  SensitivityArguments csv = Json(file);
  csv.table.format = TableFormat::kCsv;
  const Outcome separated = Sensitivity(csv);
  // After 855000 the first comma ends "Wert minus" and the second ends the empty "Wert plus".
  EXPECT_NE(separated.out.find("\r\nFixe Herstellkosten,950000,855000,,"), std::string::npos)
      << separated.out;
  // The position is that of the line end before the row, so the search for the row's own end
  // starts two characters later. A comma directly before that end means that the last cell,
  // "Ergebnis plus", is empty.
  const std::size_t row = separated.out.find("\r\nFixe");
  EXPECT_EQ(separated.out.substr(separated.out.find("\r\n", row + 2) - 1, 3), ",\r\n");
}

// Worked example A: Gewinn 4214.95; Ladenpreis moves it by 1121.50 each way, Verkaufsauflage by
// 921.50, Rabattsatz by 747.66, Fixe Herstellkosten by 500, Var.Herstellstückkosten by 200 and
// Mehrwertsteuersatz by 73.86 (down) and 72.89 (up).
TEST(Sensitivity, TheAlignedTableWithBarsAndTheSpreadsheetForms) {
  CliFolder folder;
  const std::string file = folder.Write("A.DAT", testing::ExampleA()).string();
  SensitivityArguments a;
  // With just the file set, the output shows the command's defaults: Gewinn, 10 percent, aligned.
  // A shade stands for the direction of the input's change, not of the result's, so Rabattsatz has
  // its minus bar on the right. Lengths are rounded: 500 / 1121.50 of 13 is 5.80, so 6 cells, and
  // 200 gives 2.32, so 2.
  a.file = file;
  // The input, its value and the two results take 51 columns: the bars have 13 each side of the
  // base, 921.50 / 1121.50 of 13 is 11 cells, 73.86 still one.
  EXPECT_EQ(Sensitivity(a).out,
            "Gewinn 4214.95, jede Eingabe −10 % (▒) und +10 % (█)\n"
            "Eingabe                  Wert  bei −10 %  bei +10 %\n"
            "Ladenpreis                 20    3093.46    5336.45  "
            "▒▒▒▒▒▒▒▒▒▒▒▒▒│█████████████\n"
            "Verkaufsauflage          1000    3293.46    5136.45  "
            "  ▒▒▒▒▒▒▒▒▒▒▒│███████████\n"
            "Rabattsatz                 40    4962.62    3467.29  "
            "    █████████│▒▒▒▒▒▒▒▒▒\n"
            "Fixe Herstellkosten      5000    4714.95    3714.95  "
            "       ██████│▒▒▒▒▒▒\n"
            "Var.Herstellstückkosten     2    4414.95    4014.95  "
            "           ██│▒▒\n"
            "Mehrwertsteuersatz          7    4288.81    4142.06  "
            "            █│▒\n");
  a.table.format = TableFormat::kCsv;
  const std::string csv = Sensitivity(a).out;
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
            "Eingabe,Wert,Wert minus,Wert plus,Ergebnis minus,Ergebnis plus");
  // The results are compared by their first digits, since the spreadsheet forms print more
  // decimals than the aligned table.
  EXPECT_NE(csv.find("\r\nVar.Herstellstückkosten,2,1.8,2.2,4414.95"), std::string::npos) << csv;
  a.table.german = true;
  const std::string german = Sensitivity(a).out;
  // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding of the
  // umlauts.
  EXPECT_EQ(german.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(german.find("\r\nVar.Herstellstückkosten;2;1,8;2,2;4414,95"), std::string::npos)
      << german;
  // The arguments are reused, so the German form has to be switched off again before the
  // tab-separated one is checked with decimal points.
  a.table.german = false;
  a.table.format = TableFormat::kTsv;
  const std::string tsv = Sensitivity(a).out;
  EXPECT_EQ(tsv.substr(0, tsv.find('\n')),
            "Eingabe\tWert\tWert minus\tWert plus\tErgebnis minus\tErgebnis plus");
  EXPECT_NE(tsv.find("\nMehrwertsteuersatz\t7\t6.3\t7.7\t4288.8"), std::string::npos) << tsv;
}

TEST(Sensitivity, UsageErrorsAndFiles) {
  CliFolder folder;
  const std::string file = folder.Write("A.DAT", testing::ExampleA()).string();
  struct Case {
    const char* by;
    const char* show;
    const char* message;
  };
  const Case cases[] = {
      {"0", "Gewinn", "zelvora: --by \"0\" ist keine Zahl über 0 bis 100\n"},
      {"abc", "Gewinn", "zelvora: --by \"abc\" ist keine Zahl über 0 bis 100\n"},
      {"100.5", "Gewinn", "zelvora: --by \"100.5\" ist keine Zahl über 0 bis 100\n"},
      {"\x1b", "Gewinn", "zelvora: --by \"\\x1b\" ist keine Zahl über 0 bis 100\n"},
      {"10", "Gewin",
       "zelvora: --show: Ergebnis \"Gewin\" ist nicht eindeutig: Gewinn, Gewinnspanne...%\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = Sensitivity(Json(file, c.show, c.by));
    // Status 2 stands for a wrong argument, 1 for a file that could not be read, as the missing
    // file below shows.
    EXPECT_EQ(run.status, 2) << c.by;
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
  }
  const Outcome missing = Sensitivity(Json(folder.Path("FEHLT.DAT")));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("FEHLT.DAT"), std::string::npos) << missing.err;
}

TEST(Sensitivity, TheTornadoChartNamesEachInputWithItsValueAndUnit) {
  CliFolder folder;
  const std::string file = folder.Write("A.DAT", testing::ExampleA()).string();
  Calculation loaded = testing::AsForm(testing::ExampleA());
  // Result 11 is Gewinnspanne, here with 20 percent each way, so that neither the result nor the
  // percentage is the command's default.
  const TornadoContent chart = TornadoOf(ComputeSensitivity(loaded, 11, 20), "A.DAT");
  EXPECT_EQ(chart.title, "A.DAT – Gewinnspanne, jede Eingabe ±20 %");
  EXPECT_EQ(chart.result, "Gewinnspanne");
  EXPECT_EQ(chart.unit, "%");
  EXPECT_EQ(chart.minusLabel, "Eingabe −20 %");
  EXPECT_EQ(chart.plusLabel, "Eingabe +20 %");
  std::vector<std::string> names;
  for (const TornadoBar& bar : chart.bars) names.push_back(bar.name);
  // Gewinnspanne falls from 37.58 to 26.44 with 800 copies, only to 27.98 with 48 % discount.
  EXPECT_EQ(names,
            (std::vector<std::string>{"Ladenpreis 20,00 €", "Verkaufsauflage 1.000 Expl.",
                                      "Rabattsatz 40 %", "Fixe Herstellkosten 5.000,00 €",
                                      "Var.Herstellstückkosten 2,00 €", "Mehrwertsteuersatz 7 %"}));
  // The command writes it under the file's name without its folder.
  SensitivityArguments a;
  a.file = file;
  a.pdf = folder.Path("t.pdf");
  a.svg = folder.Path("t.svg");
  std::ostringstream out, err;
  CommandStreams io{out, err, false};
  ASSERT_EQ(RunSensitivity(a, io), kExitDone) << err.str();
  EXPECT_EQ(out.str(), "");
  // Needs pdftotext on the machine. Finding the title this way also shows that the PDF holds it as
  // text that can be searched.
  const testing::CommandResult text = testing::RunCommand("pdftotext '" + a.pdf + "' -");
  EXPECT_NE(text.output.find("A.DAT – Gewinn, jede Eingabe ±10 %"), std::string::npos)
      << text.output;
  EXPECT_NE(testing::ReadBytes(a.svg).find("<svg"), std::string::npos);
}

}  // namespace sensitivity_test
}  // namespace zelvora
