// `zelvora table` in its five forms over a folder of calculation files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "cli/cli_fixture.h"
#include "cli/internal/display_text.h"
#include "cli/internal/table_columns.h"
#include "cli/internal/table_format.h"
#include "files/calc_file_names.h"

namespace zelvora {
namespace {

using testing::AsForm;
using testing::CliFolder;
using testing::RunCli;
using Records = std::vector<std::vector<std::string>>;

// A reader of RFC 4180 text: records end with CR LF, fields in quotes may hold the separator,
// line ends and doubled quotes. A stray quote or a bare line end fails the test.
Records ReadCsv(const std::string& text, char separator) {
  // One pass by index: characters gather in `field`, a separator moves the field into `record`,
  // and CR LF moves the record into `records`. A failed EXPECT is only noted, so reading goes on
  // and the caller still gets records to compare.
  Records records;
  std::vector<std::string> record;
  std::string field;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      EXPECT_TRUE(field.empty()) << "quote inside a field at " << i;
      for (++i; i < text.size(); ++i) {
        if (text[i] == '"') {
          // Inside quotes a quote followed by another stands for one quote: `"a""b"` gives a"b,
          // with the second of the pair skipped. A quote followed by something else closes the
          // field.
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            ++i;
          } else {
            break;
          }
        } else {
          field += text[i];
        }
      }
      // Steps over the closing quote. The field is not stored yet; the separator or CR LF behind
      // it does that, so quoted and plain fields end the same way.
      ++i;
      continue;
    }
    if (text[i] == separator) {
      record.push_back(std::move(field));
      // A moved-from string may hold anything, so it must be cleared before the next field is
      // gathered in it.
      field.clear();
      ++i;
    } else if (text.compare(i, 2, "\r\n") == 0) {
      record.push_back(std::move(field));
      field.clear();
      records.push_back(std::move(record));
      record.clear();
      i += 2;
    } else {
      EXPECT_NE(text[i], '\n') << "bare line end at " << i;
      field += text[i++];
    }
  }
  // Every CR LF hands over both the field and the record, so something left here means the text
  // stopped in the middle of a record.
  EXPECT_TRUE(record.empty() && field.empty()) << "the last record has no line end";
  return records;
}

// A number cell as a German spreadsheet reads it: digits, an optional minus and one decimal
// comma; a "." would be taken for a thousands separator, so there must be none.
double GermanNumber(const std::string& cell) {
  EXPECT_EQ(cell.find('.'), std::string::npos) << cell;
  std::string english = cell;
  // Only the first comma becomes a point. With a second one, as in "1,234,5", strtod stops there
  // and the check of `end` fails.
  if (const auto comma = english.find(','); comma != std::string::npos) english[comma] = '.';
  char* end = nullptr;
  const double v = std::strtod(english.c_str(), &end);
  EXPECT_EQ(*end, '\0') << cell;
  return v;
}

double Number(const std::string& cell) {
  char* end = nullptr;
  const double v = std::strtod(cell.c_str(), &end);
  EXPECT_EQ(*end, '\0') << cell;
  return v;
}

// A, B and the one with detail items under names that sort in that order, plus expectations.
struct Season : CliFolder {
  // `names` and `expected` run in parallel: index r in both belongs to record r + 1 of the CSV,
  // behind the header, and to element r of the JSON array.
  std::vector<std::string> names{"A.DAT", "B.DAT", "DETAILS.DAT"};
  std::vector<Calculation> expected{AsForm(testing::ExampleA()), AsForm(testing::ExampleB()),
                                    AsForm(testing::ExampleDetails())};
  Season() {
    // The files are created in the reverse of the expected order, so a table in order of creation
    // would fail the tests.
    Write("DETAILS.DAT", testing::ExampleDetails());
    Write("B.DAT", testing::ExampleB());
    Write("A.DAT", testing::ExampleA());
    // This file lies in the same folder but must give no row and no message: the tests expect
    // three calculations and an empty error output.
    WriteRaw("NOTES.TXT", "not a calculation\r\n");
  }
  // The values of row r (0-based among the calculations) as the engine has them.
  std::vector<double> Values(std::size_t r) const {
    // Inputs first, then results, as in the table's columns. Behind Datei and Titel, value 0
    // belongs to column 2 and the first result, value 26, to column 28.
    std::vector<double> v;
    for (const InputItem& item : expected[r].InputItems) v.push_back(item.value);
    for (const ResultItem& item : expected[r].ResultItems) v.push_back(item.value);
    return v;
  }
};

// Holds the separator of the German form, quotes, umlauts, a run of spaces and two symbols.
// Comparing it exactly shows that nothing is dropped, squeezed or split.
const std::string kDetailsTitle = "Bücher; für \"Ölmühlen\", Teil 2          ←•";

TEST(TableCsv, ValuesEqualTheEnginesAndParseBack) {
  Season season;
  const auto run = RunCli({"table", "--csv", season.dir.path().string()});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const Records records = ReadCsv(run.out, ',');
  // An ASSERT, since the loop below indexes records 1 to 3 and would run past the end of a shorter
  // table.
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0], TableColumnNames());
  for (std::size_t r = 0; r < 3; ++r) {
    const auto& record = records[r + 1];
    // Two text columns, 26 inputs and 26 results make 54. The sums in the indexes below follow
    // this split: 2 + 26 + 16 is the result with index 16.
    ASSERT_EQ(record.size(), 54u);
    EXPECT_EQ(record[0], season.Path(season.names[r]));
    const std::vector<double> values = season.Values(r);
    for (std::size_t c = 0; c < values.size(); ++c) {
      // Compared exactly, without a tolerance: the text in the cell must carry enough digits to
      // read back to the very double the engine computed.
      EXPECT_EQ(Number(record[2 + c]), values[c])
          << "row " << r << ", " << record[0] << " " << TableColumnNames()[2 + c];
    }
  }
  EXPECT_EQ(records[1][1], "Beispiel A");
  EXPECT_EQ(records[3][1], kDetailsTitle);
  // Worked example A: DS-Ladenpreis 7000 × 107 ÷ 60000, Deckungsauflage I 624.1667.
  EXPECT_EQ(records[1][2 + 26 + 16], "12.483333333333334");
  // The example gives this figure to four decimals only, hence a tolerance here, unlike the exact
  // comparisons above.
  EXPECT_NEAR(Number(records[1][2 + 26 + 20]), 624.1667, 1e-4);
  // Example B: Deckungsauflage I and II need more than 1001 copies, so they are 0.
  EXPECT_EQ(records[2][2 + 26 + 20], "0");
  // The long tail is wanted: "21.4" would read back to the neighbouring double, so the shortest
  // exact text for this value needs all 17 digits.
  EXPECT_EQ(records[2][2 + 26 + 16], "21.400000000000002");
  // The detail amounts are folded into Fixe Herstellkosten and Sonstige Erlöse.
  EXPECT_EQ(records[3][2 + 6], "2034.56");
  EXPECT_EQ(records[3][2 + 19], "0.1");
  // The title with its separator and quotes is quoted once, exactly.
  EXPECT_NE(run.out.find("\"Bücher; für \"\"Ölmühlen\"\", Teil 2          ←•\""),
            std::string::npos);
}

TEST(TableCsv, GermanFormIsWhatAGermanSpreadsheetReads) {
  Season season;
  const auto run = RunCli({"table", "--german", season.dir.path().string()});
  EXPECT_EQ(run.status, 0);
  // `rfind` with position 0 can match only at the very start, which makes it a prefix test. The
  // mark is three bytes long; `substr(3)` drops them, or they would stick to the first column
  // name.
  ASSERT_EQ(run.out.rfind("\xEF\xBB\xBF", 0), 0u) << "no byte order mark";
  // The comma is the decimal sign here, so the semicolon separates. The details title has a
  // semicolon of its own and comes back whole only if it was quoted.
  const Records records = ReadCsv(run.out.substr(3), ';');
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0], TableColumnNames());
  EXPECT_EQ(records[3][1], kDetailsTitle);
  for (std::size_t r = 0; r < 3; ++r) {
    const std::vector<double> values = season.Values(r);
    for (std::size_t c = 0; c < values.size(); ++c) {
      EXPECT_EQ(GermanNumber(records[r + 1][2 + c]), values[c]) << r << " " << c;
    }
  }
  EXPECT_EQ(records[1][2 + 26 + 16], "12,483333333333334");
  // With --csv the same.
  EXPECT_EQ(RunCli({"table", "--csv", "--german", season.dir.path().string()}).out, run.out);
}

TEST(TableTsv, TabsBetweenFieldsAndNoQuotes) {
  Season season;
  const auto run = RunCli({"table", "--tsv", season.Path("DETAILS.DAT")});
  EXPECT_EQ(run.status, 0);
  // Lines of the TSV form end in LF alone, unlike the CR LF of CSV; the checks at the end of the
  // row hold it to that.
  const std::size_t headerEnd = run.out.find('\n');
  ASSERT_NE(headerEnd, std::string::npos);
  const std::string row = run.out.substr(headerEnd + 1);
  // The title stands bare although it contains quotes and a semicolon. The numbers behind it are
  // the first four inputs: Ladenpreis 20, Verkaufsauflage 1000, Freiexemplare 0 and Rabattsatz 40.
  EXPECT_EQ(row.rfind(season.Path("DETAILS.DAT") + "\t" + kDetailsTitle + "\t20\t1000\t0\t40\t", 0),
            0u)
      << row;
  EXPECT_EQ(row.back(), '\n');
  EXPECT_EQ(row.find('\r'), std::string::npos);
  const auto german = RunCli({"table", "--tsv", "--german", season.Path("DETAILS.DAT")});
  // With tabs, --german changes only the decimals here: the 2034.56 of the CSV test stands between
  // the same tabs as 2034,56.
  EXPECT_NE(german.out.find("\t2034,56\t"), std::string::npos);
}

TEST(TableJson, ValidJsonWithEveryField) {
  Season season;
  const auto run = RunCli({"table", "--json", season.dir.path().string()});
  EXPECT_EQ(run.status, 0);
  // `parse` throws on text that is not valid JSON, and GoogleTest reports the exception as a
  // failure of this test.
  const nlohmann::json all = nlohmann::json::parse(run.out);
  ASSERT_TRUE(all.is_array());
  ASSERT_EQ(all.size(), 3u);
  const std::vector<std::string>& names = TableColumnNames();
  for (std::size_t r = 0; r < 3; ++r) {
    const nlohmann::json& row = all[r];
    EXPECT_EQ(row.size(), 5u);
    EXPECT_EQ(row.at("Datei"), season.Path(season.names[r]));
    EXPECT_EQ(row.at("Titel"), TrimmedDisplayText(season.expected[r].TitleLine));
    const nlohmann::json& inputs = row.at("Eingaben");
    const nlohmann::json& results = row.at("Ergebnisse");
    ASSERT_EQ(inputs.size(), 26u);
    ASSERT_EQ(results.size(), 26u);
    for (int i = 0; i < kInputCount; ++i) {
      // The JSON keys are the CSV column names. Inputs start at name 2, behind Datei and Titel,
      // and results at 28; `at` throws if a key is absent.
      EXPECT_EQ(inputs.at(names[2 + i]).get<double>(), season.expected[r].InputItems[i].value);
    }
    for (int i = 0; i < kResultCount; ++i) {
      EXPECT_EQ(results.at(names[28 + i]).get<double>(), season.expected[r].ResultItems[i].value);
    }
    const nlohmann::json& details = row.at("Einzelposten");
    ASSERT_EQ(details.size(), 20u);
    for (int k = 1; k <= kDetailCount; ++k) {
      // Detail items count from 1, both in `DetailItems` and in "Nr", while the JSON array counts
      // from 0: item 17 is element 16.
      const nlohmann::json& item = details[static_cast<std::size_t>(k - 1)];
      EXPECT_EQ(item.at("Nr"), k);
      EXPECT_EQ(item.at("Bezeichnung"),
                TrimmedDisplayText(season.expected[r].DetailItems[k].label));
      EXPECT_EQ(item.at("Wert").get<double>(), season.expected[r].DetailItems[k].value);
    }
  }
  // The keys keep the form's order.
  const auto ordered = nlohmann::ordered_json::parse(run.out);
  // The plain json type sorts keys by name and so cannot show the order in which they were
  // written; `ordered_json` keeps it.
  EXPECT_EQ(ordered[0]["Eingaben"].begin().key(), "Ladenpreis");
  EXPECT_EQ(ordered[0]["Ergebnisse"].begin().key(), "Umsatz");
  EXPECT_EQ(ordered[0].begin().key(), "Datei");
  EXPECT_LT(run.out.find("\"Umsatz\""), run.out.find("\"DB-Verkaufsauflage\""));
  EXPECT_EQ(all[2]["Einzelposten"][0]["Bezeichnung"], "Übersetzung");
  EXPECT_EQ(all[2]["Einzelposten"][16]["Bezeichnung"], "Zuschüsse Förderung");
  EXPECT_EQ(all[2]["Einzelposten"][19]["Bezeichnung"], "Sonst. Erlöse 5");
}

// Texts a spreadsheet would run as a formula or read as a number stay text in CSV and TSV; JSON
// and the numbers keep them as they are.
TEST(TableCsv, TextsThatLookLikeFormulasStayText) {
  CliFolder folder;
  const std::vector<std::string> titles{"=HYPERLINK(\"http://x.example/?a=1\",\"Klick\")",
                                        "=1+1",
                                        "+1",
                                        "-2",
                                        "@SUM(A1)",
                                        "Roman - Teil 2"};
  std::vector<std::string> files;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    Calculation calc = testing::ExampleA();
    calc.TitleLine = testing::Title(titles[i]);
    calc.InputItems[Input::kVerkaufsauflage].value = 1;  // a loss: negative results
    files.push_back(folder.Write("T" + std::to_string(i) + ".DAT", calc).string());
  }
  // The cell has to begin with the minus of "-3.DAT", so the name is passed without a folder, and
  // the command must run inside the folder to find it. It must also be taken as a file, not as an
  // option.
  const testing::InFolder in(folder.dir.path());
  folder.Write("-3.DAT", testing::ExampleA());
  std::vector<std::string> arguments{"table", "--csv"};
  arguments.insert(arguments.end(), files.begin(), files.end());
  arguments.push_back("-3.DAT");
  const auto csv = RunCli(arguments);
  ASSERT_EQ(csv.status, 0) << csv.err;
  const Records records = ReadCsv(csv.out, ',');
  // The header, one record for each of the six titles, and the one for "-3.DAT": eight in all.
  ASSERT_EQ(records.size(), titles.size() + 2);
  for (std::size_t i = 0; i < titles.size(); ++i) {
    const std::string& title = records[i + 1][1];
    // All titles but the last begin with =, +, - or @ and get an apostrophe in front. "Roman -
    // Teil 2" has its minus inside the text and stays as it is.
    EXPECT_EQ(title, i + 1 < titles.size() ? "'" + titles[i] : titles[i]);
    // Gewinn is negative and written as a number.
    EXPECT_EQ(records[i + 1][2 + 26 + 10].front(), '-') << records[i + 1][2 + 26 + 10];
  }
  EXPECT_EQ(records.back()[0], "'-3.DAT");
  // Element 1 is the format option, so exchanging it runs the same files through another form.
  arguments[1] = "--tsv";
  const auto tsv = RunCli(arguments);
  EXPECT_NE(tsv.out.find("\t'=1+1\t"), std::string::npos) << tsv.out;
  EXPECT_NE(tsv.out.find("\n'-3.DAT\t"), std::string::npos);
  arguments[1] = "--json";
  const nlohmann::json json = nlohmann::json::parse(RunCli(arguments).out);
  // JSON has no header record, so the indexes are one lower than in the CSV: title 1 is element 1,
  // and "-3.DAT", behind six titles, is element 6.
  EXPECT_EQ(json[1]["Titel"], "=1+1");
  EXPECT_EQ(json[6]["Datei"], "-3.DAT");
}

// Numbers are written as the shortest text that reads back to the same double, in JSON as in CSV.
TEST(TableJson, NumbersAreTheirShortestText) {
  Calculation calc = testing::ExampleA();
  // Doubles of this size lie about 9e-13 apart, so 6629.349999999999 names the same double as this
  // literal with one digit less, and that shorter text is expected.
  calc.InputItems[Input::kLadenpreis].value = 6629.3499999999995;
  // Small numbers are written without an exponent: 1e-7 has to appear as 0.0000001.
  calc.InputItems[Input::kFreiexemplare].value = 1e-7;
  std::ostringstream out;
  TableWriter writer({TableFormat::kJson, false}, out);
  writer.Add("A.DAT", calc);
  ASSERT_TRUE(writer.Finish());
  EXPECT_NE(out.str().find("{\"Ladenpreis\":6629.349999999999,\"Verkaufsauflage\":1000,"
                           "\"Freiexemplare\":0.0000001,"),
            std::string::npos)
      << out.str();
  std::ostringstream csv;
  TableWriter csvWriter({TableFormat::kCsv, false}, csv);
  csvWriter.Add("A.DAT", calc);
  ASSERT_TRUE(csvWriter.Finish());
  EXPECT_NE(csv.str().find(",6629.349999999999,1000,0.0000001,"), std::string::npos);
}

// Every form leaves while the table is made: a stream that counts what it was given before the
// end sees most of the text already.
TEST(TableOutput, RowsGoOutAsTheyAreMade) {
  struct Counting : std::streambuf {
    std::size_t bytes = 0;
    std::streamsize xsputn(const char*, std::streamsize n) override {
      bytes += static_cast<std::size_t>(n);
      return n;
    }
    int overflow(int c) override {
      ++bytes;
      return c;
    }
  };
  const Calculation calc = AsForm(testing::ExampleDetails());
  for (const TableFormat format :
       {TableFormat::kCsv, TableFormat::kTsv, TableFormat::kJson, TableFormat::kText}) {
    Counting counting;
    std::ostream out(&counting);
    TableWriter writer({format, false}, out);
    writer.WidenFileColumn("T1999.DAT");
    for (int i = 0; i < 2000; ++i) writer.Add("T" + std::to_string(i) + ".DAT", calc);
    const std::size_t before = counting.bytes;
    ASSERT_TRUE(writer.Finish());
    EXPECT_GT(before, counting.bytes * 9 / 10) << static_cast<int>(format);
  }
}

// The aligned table for people: numbers in the form's pictures (inputs "######.##", results
// "#,###,###,###.###"), the title cut at 30 characters, each column as wide as its name or its
// widest possible value, the file column as its widest name: a row does not depend on the
// others, names and texts to the left, numbers and their names to the right.
TEST(TableText, NumbersInThePicturesInColumnsOfFixedWidths) {
  CliFolder folder;
  Calculation edge = testing::ExampleB();
  edge.TitleLine = testing::Title("Die Leiden des jungen Werthers, zweiter Band");
  edge.InputItems[Input::kLadenpreis].value = 999999.996;
  folder.Write("A.DAT", testing::ExampleA());
  folder.Write("LANG.DAT", edge);
  testing::InFolder here(folder.dir.path());
  const auto picked =
      RunCli({"table", "--columns", "Datei,Titel,Ladenpreis,Rabattsatz,Gewinn,Umsatz", "A.DAT",
              "LANG.DAT"});
  EXPECT_EQ(picked.status, 0) << picked.err;
  EXPECT_EQ(picked.out,
            "Datei     Titel                            Ladenpreis   Rabattsatz             Gewinn"
            "             Umsatz\n"
            "A.DAT     Beispiel A                            20.00        40.00          4,214.953"
            "         11,214.953\n"
            "LANG.DAT  Die Leiden des jungen Werther…  %1000000.00        40.00    460,740,661.708"
            "    560,747,661.308\n");
  const auto csv = RunCli({"table", "--csv", "--columns", "Gewinn,Umsatz", "LANG.DAT"});
  EXPECT_EQ(csv.out, "Gewinn,Umsatz\r\n460740661.7084112,560747661.3084112\r\n");

  const auto all = RunCli({"table", "A.DAT", "LANG.DAT"});
  ASSERT_EQ(all.status, 0) << all.err;
  std::vector<std::string> lines;
  std::istringstream in(all.out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u);
  // The last column, DB-Verkaufsauflage, is a number: every line ends where its name ends.
  EXPECT_TRUE(lines[0].ends_with("  DB-Verkaufsauflage")) << lines[0];
  EXPECT_EQ(DisplayWidth(lines[0]), DisplayWidth(lines[1]));
  EXPECT_EQ(DisplayWidth(lines[1]), DisplayWidth(lines[2]));
  EXPECT_TRUE(lines[1].ends_with("  542.596")) << lines[1];
  // A row is the same whatever the other rows hold: the rows of two files in the other order.
  const auto turned = RunCli({"table", "LANG.DAT", "A.DAT"});
  EXPECT_EQ(turned.out.substr(turned.out.find('\n') + 1), lines[2] + "\n" + lines[1] + "\n");
}

TEST(TableErrors, BadFilesAreNamedAndTheOthersStillWritten) {
  Season season;
  std::string shortTitle = testing::Title("kurz");
  shortTitle.pop_back();
  Calculation bad = testing::ExampleA();
  // BAD.DAT is a good file whose first 65 characters give way to a title made one character
  // shorter.
  const std::string badText = CalculationFileText(bad).replace(0, 65, shortTitle);
  season.WriteRaw("BAD.DAT", badText);
  season.WriteRaw("EMPTY.DAT", "");
  const auto run =
      RunCli({"table", "--csv", season.dir.path().string(), season.Path("MISSING.DAT")});
  // One bad file is enough for status 1, yet the good ones still get their rows. The messages
  // follow the arguments: first the folder's files by name, then MISSING.DAT.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "zelvora: " + season.Path("BAD.DAT") +
                         " ist eine falsche Kalkulationsdatei\n"
                         "zelvora: " +
                         season.Path("EMPTY.DAT") +
                         " ist eine falsche Kalkulationsdatei\n"
                         "zelvora: " +
                         season.Path("MISSING.DAT") +
                         " kann nicht gelesen werden (Fehler-Nr. 53 - File not found)\n");
  const Records records = ReadCsv(run.out, ',');
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[1][0], season.Path("A.DAT"));
  EXPECT_EQ(records[2][0], season.Path("B.DAT"));
  EXPECT_EQ(records[3][0], season.Path("DETAILS.DAT"));
}

TEST(TableOrder, AFolderInTheOrderOfTheTitleList) {
  CliFolder folder;
  // German dictionary order: umlauts with their vowels, case and "ß" as "ss" folded.
  const std::vector<std::string> names{"ZEBRA.DAT",  "ÖL.DAT",    "Oma.dat",
                                       "ABC.DAT",    "ÄRGER.DAT", "STRASSE.DAT",
                                       "STRAßE.DAT", "b.DAT",     "Abc.DAT"};
  for (const std::string& name : names) folder.Write(name, testing::ExampleA());
  folder.WriteRaw("README.TXT", "");
  // The expected order comes from the listing function itself, so table and title list cannot
  // drift apart unnoticed; the last two checks pin down both ends of that order.
  std::vector<std::string> listed;
  for (const CalculationFileEntry& e : ListCalculationFiles(folder.dir.path())) {
    listed.push_back(e.fileName);
  }
  ASSERT_EQ(listed.size(), names.size());
  std::vector<std::string> tabled;
  const auto run = RunCli({"table", "--tsv", folder.dir.path().string()});
  std::istringstream in(run.out);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    tabled.push_back(std::filesystem::path(line.substr(0, line.find('\t'))).filename().string());
  }
  EXPECT_EQ(tabled, listed);
  // Of the two names that differ only in case, ABC.DAT alone begins with these three capitals, so
  // it is the one that must come first.
  EXPECT_EQ(tabled.front().substr(0, 3), "ABC") << tabled.front();
  EXPECT_EQ(tabled.back(), "ZEBRA.DAT");
}

TEST(TableErrors, AFolderWithoutCalculationFiles) {
  testing::TempDir empty;
  const auto run = RunCli({"table", empty.path().string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "zelvora: " + empty.path().string() +
                         ": Keine passenden Namen mit Maske ????????.dat gefunden!\n");
}

TEST(TableOutput, NoRawControlByteFromAFileReachesTheOutput) {
  CliFolder folder;
  Calculation calc = testing::ExampleA();
  // Each position gets the byte of its own number, which covers all control codes below 32. LF
  // thus lands at index 10 and CR at 13, where both are replaced below.
  for (int i = 0; i < 32; ++i) calc.TitleLine[static_cast<std::size_t>(i)] = static_cast<char>(i);
  calc.TitleLine[32] = '\x7f';
  calc.TitleLine[13] = 'x';  // a CR would end the title line in the file
  calc.TitleLine[10] = 'x';
  // An escape sequence that would turn a terminal's text red, filled up with blanks to 24
  // characters.
  calc.DetailItems[3].label = std::string("\x1b[31m") + std::string(19, ' ');
  folder.Write("CTRL.DAT", calc);
  for (const char* format : {"--csv", "--tsv", "--json"}) {
    const auto run = RunCli({"table", format, folder.Path("CTRL.DAT")});
    EXPECT_EQ(run.status, 0);
    for (const char c : run.out) {
      const bool allowed = c == '\r' || c == '\n' || c == '\t';
      // Where char is signed, the bytes of umlauts and symbols are negative and would fail the
      // comparison with 32, hence the cast.
      EXPECT_TRUE(static_cast<unsigned char>(c) >= 32 || allowed) << format << " " << int(c);
      EXPECT_NE(c, '\x7f') << format;
    }
  }
  // Detail labels have no column in CSV or TSV, so JSON is asked for this one: the escape byte
  // must show as the arrow it has in code page 437.
  EXPECT_NE(RunCli({"table", "--json", folder.Path("CTRL.DAT")}).out.find("←[31m"),
            std::string::npos);
}

// The file column carries the name a script can open: JSON its characters (escaped as JSON
// does, a byte that is not UTF-8 as \udcXX), CSV and TSV its bytes, quoted where they must be;
// only the aligned table, for the eye, shows control bytes as glyphs.
TEST(TableOutput, TheFileColumnIsTheNameOnDisk) {
  CliFolder folder;
  // The literal is split because a hex escape takes in all hex digits behind it: written in one
  // piece, "\x1bb" would not be the escape byte followed by a b.
  const std::string controls =
      "a\x1b"
      "b\nc.DAT";
  // The byte 8E on its own is not valid UTF-8, while the comma and the quote make the name one
  // that CSV must put in quotes.
  const std::string latin = "D\x8e,\"q.DAT";
  folder.Write(controls, testing::ExampleA());
  folder.Write(latin, testing::ExampleA());
  testing::InFolder here(folder.dir.path());

  const auto json = RunCli({"table", "--json", controls});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(nlohmann::json::parse(json.out)[0]["Datei"], controls);
  EXPECT_EQ(json.out.find("\x1b"), std::string::npos);
  // The stray byte becomes the lone surrogate DC00 + 8E = DC8E. The output is compared as text
  // because the JSON parser rejects a surrogate without its partner.
  EXPECT_EQ(
      RunCli({"table", "--json", latin}).out.rfind("[\n{\"Datei\":\"D\\udc8e,\\\"q.DAT\",", 0), 0u);

  const auto csv = RunCli({"table", "--csv", controls, latin});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const Records records = ReadCsv(csv.out, ',');
  ASSERT_EQ(records.size(), 3u);
  // The name contains a line end, so this holds only if it was quoted; otherwise the reader would
  // report a bare line end.
  EXPECT_EQ(records[1][0], controls);
  EXPECT_EQ(records[2][0], latin);

  const auto tsv = RunCli({"table", "--tsv", controls, latin});
  ASSERT_EQ(tsv.status, 0) << tsv.err;
  // A tab-separated file name with a line end or a quote in it is quoted as in CSV, so the row
  // does not break in two.
  EXPECT_NE(tsv.out.find("\n\"a\x1b"
                         "b\nc.DAT\"\t"),
            std::string::npos)
      << tsv.out;
  EXPECT_NE(tsv.out.find("\n\"D\x8e,\"\"q.DAT\"\t"), std::string::npos) << tsv.out;

  const auto text = RunCli({"table", controls, latin});
  ASSERT_EQ(text.status, 0) << text.err;
  // The glyphs are those of code page 437: the escape byte shows as ←, the line end as ◙, and the
  // byte 8E in the second name as Ä.
  EXPECT_NE(text.out.find("\na←b◙c.DAT "), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("\nDÄ,\"q.DAT "), std::string::npos) << text.out;
}

}  // namespace
}  // namespace zelvora
