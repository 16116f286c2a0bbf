// table --set, --sum, --columns and --details: the changed catalogue against files that hold the
// changed values, the sum row against the rows, names of columns and inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "cli/cli_fixture.h"
#include "cli/internal/item_names.h"
#include "cli/internal/table_columns.h"
#include "cli/internal/table_sums.h"

namespace zelvora {
namespace {

using testing::CliFolder;
using testing::ReadBytes;
using testing::RunCli;

// A lookup answers with an index, or with a message saying why there is none. Inputs are numbered
// from I0 and results from R0, each in a list of its own.
TEST(ItemNames, LabelsNumbersAndBeginnings) {
  struct Case {
    const char* name;
    bool input;
    int index;
  };
  // Case, blanks and punctuation do not count, and the umlaut is folded too. A unique beginning is
  // enough, and a complete label wins over longer ones that begin with it: "Gewinn" is 10 although
  // Gewinnspanne follows, and "Deckungsauflage I" is not taken for "Deckungsauflage II".
  const Case cases[] = {
      {"Ladenpreis", true, 0},
      {"ladenpreis", true, 0},
      {"I0", true, 0},
      {"i25", true, 25},
      {"Verkaufsaufl", true, 1},
      {"Var.Herstellstückkosten", true, 7},
      {"varherstellstückkosten", true, 7},
      {"VAR. HERSTELLSTÜCKKOSTEN", true, 7},
      {"Honorarsatz/Lp", true, 8},
      {"Honorarsatz/Lp (anr.)", true, 13},
      {"Sonstige Erl", true, 19},
      {"Deckungsbeitrag", true, 25},
      {"Gewinn", false, 10},
      {"R10", false, 10},
      {"Gewinnsp", false, 11},
      {"Deckungsbeitrag", false, 7},
      {"Deckungsauflage I", false, 20},
      {"Deckungsauflage II", false, 21},
      {"ds-ladenpreis", false, 16},
      {"Umsatz", false, 0},
  };
  for (const Case& c : cases) {
    // The list to search has to be stated, because a label can be in both: Deckungsbeitrag is
    // input 25 and result 7.
    const NameMatch match = c.input ? InputNamed(c.name) : ResultNamed(c.name);
    EXPECT_EQ(match.index, c.index) << c.name << " " << match.failure;
  }
  // The last input is 25, so this is the first number past the end.
  EXPECT_EQ(InputNamed("I26").failure, "Eingabe \"I26\" gibt es nicht");
  // An empty text is the beginning of each label, yet it must not pick one.
  EXPECT_EQ(InputNamed("").index, -1);
  EXPECT_EQ(InputNamed("Honorarsatz/N").failure,
            "Eingabe \"Honorarsatz/N\" ist nicht eindeutig: Honorarsatz/Nlp, Honorarsatz/Np, "
            "Honorarsatz/Nlp (anr.), Honorarsatz/Np  (anr.)");
  // A name is quoted with its control characters escaped.
  EXPECT_EQ(InputNamed("La\x1b]0;x\x07\rden").failure,
            "Eingabe \"La\\x1b]0;x\\x07\\rden\" gibt es nicht");
  // The length is given because the text would otherwise end at its zero byte, and the name would
  // be the valid column "Titel".
  EXPECT_EQ(ColumnNamed(std::string("Titel\0", 6)).failure, "Spalte \"Titel\\x00\" gibt es nicht");
}

// The season: three titles, one with detail items folded into Var.Herstellstückkosten.
struct Season {
  // The calculations stay at hand next to their files: calcs[0] is A.DAT, calcs[1] B.DAT and
  // calcs[2] C.DAT. Tests build their expected values from them, so a change made here has to come
  // before the files are written.
  CliFolder folder;
  std::vector<Calculation> calcs;
  Season() {
    calcs = {testing::ExampleA(), testing::ExampleB(), testing::ExampleDetails()};
    calcs[2].DetailItems[7].value = 1.5;  // Var.Herstellstückkosten becomes 1.5
    folder.Write("A.DAT", calcs[0]);
    folder.Write("B.DAT", calcs[1]);
    folder.Write("C.DAT", calcs[2]);
  }
};

TEST(TableChanges, SetIsTheTableOfFilesWithTheChangedValues) {
  Season season;
  // One change of each kind: a factor, an amount added and a fixed value. In A.DAT they turn 2
  // into 2.16, 20 into 22.5 and 40 into 35. In C.DAT the factor applies to the folded detail sum,
  // so 1.5 becomes 1.62.
  const auto changed =
      RunCli({"table", "--csv", "--set", "Var.Herstellstückkosten*=1.08", "--set",
              "Ladenpreis+=2.5", "--set", "Rabattsatz=35", season.folder.dir.path().string()});
  ASSERT_EQ(changed.status, 0) << changed.err;
  // The same values written into files: the detail sum folded first, then the changes.
  CliFolder expected;
  for (std::size_t i = 0; i < season.calcs.size(); ++i) {
    Calculation calc = season.calcs[i];
    SumDetailItems(calc);
    // The items have to go once their sums are in the inputs. Left in the file, they would be
    // folded again on loading and replace the changed Var.Herstellstückkosten. The items count
    // from 1.
    for (int d = 1; d <= kDetailCount; ++d) calc.DetailItems[d].value = 0;
    calc.InputItems[Input::kVarHerstellstueckkosten].value *= 1.08;
    calc.InputItems[Input::kLadenpreis].value += 2.5;
    calc.InputItems[Input::kRabattsatz].value = 35;
    // The names match those of the season, so the two tables differ in nothing but the folder.
    expected.Write(std::string(1, static_cast<char>('A' + i)) + ".DAT", calc);
  }
  const auto direct = RunCli({"table", "--csv", expected.dir.path().string()});
  // Only the folder in the file column differs.
  const auto body = [](const std::string& csv, const std::string& dir) {
    std::string out = csv;
    // Cuts the folder out wherever it occurs, until it is no longer found. The folder must not be
    // empty, since an empty text is found without end.
    for (std::size_t at; (at = out.find(dir)) != std::string::npos;) out.erase(at, dir.size());
    return out;
  };
  EXPECT_EQ(body(changed.out, season.folder.dir.path().string()),
            body(direct.out, expected.dir.path().string()));
  // The files are untouched.
  EXPECT_EQ(ReadBytes(season.folder.dir.path() / "C.DAT"), CalculationFileText(season.calcs[2]));
}

// A change that changes nothing gives the rows of the table without it, also for a file whose
// detail items sum to a million or more: the load computes with that sum and only then shows the
// input as 0 (the entry rule), and so does a change that leaves the input as shown.
TEST(TableChanges, AChangeThatChangesNothingGivesTheBaseRows) {
  Season season;
  // The two items sum to 1100000.5, past the limit of the entry rule, so this file shows Fixe
  // Herstellkosten as 0 while its result contains the full sum.
  Calculation big = testing::ExampleA();
  big.DetailItems[1].value = 600000;
  big.DetailItems[2].value = 500000.5;
  season.folder.Write("D.DAT", big);
  const std::string dir = season.folder.dir.path().string();
  // The rows of the table, one by one.
  const auto rows = [](const std::string& csv) {
    std::vector<std::string> out;
    // Splits at the line ends. Comparing lists of rows lets a failure point to the row that
    // differs instead of printing two whole tables.
    for (std::size_t at = 0, end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2)
      out.push_back(csv.substr(at, end - at));
    return out;
  };
  const auto base = RunCli({"table", "--csv", "--details", dir});
  ASSERT_EQ(base.status, 0) << base.err;
  const auto gewinn =
      RunCli({"table", "--csv", "--columns", "Fixe,Gewinn", season.folder.Path("D.DAT")});
  // Example A has a Gewinn of 4214.95 with fixed costs of 5000, so 9214.95 without them. Less
  // 1100000.5 this is -1090785.55, although the cell beside it says 0.
  EXPECT_EQ(gewinn.out, "Fixe Herstellkosten,Gewinn\r\n0,-1090785.5467289719\r\n");
  // The factor on Fixe Herstellkosten is the hard one. In D.DAT the shown 0 times 1 is 0 again,
  // and computing with that 0 would raise Gewinn from -1090785.55 to 9214.95. The details are in
  // the table as well, so they have to survive the change too.
  for (const char* change : {"Ladenpreis*=1", "Ladenpreis+=0", "Fixe Herstellkosten*=1",
                             "Sonstige Erlöse+=0", "Verkaufsauflage=1000"}) {
    const auto changed = RunCli({"table", "--csv", "--details", "--set", change, dir});
    EXPECT_EQ(changed.status, 0) << change << changed.err;
    EXPECT_EQ(rows(changed.out), rows(base.out)) << change;
  }
  // Set to the 0 it shows: as it was.
  EXPECT_EQ(RunCli({"table", "--csv", "--columns", "Fixe,Gewinn", "--set", "Fixe=0",
                    season.folder.Path("D.DAT")})
                .out,
            gewinn.out);
}

TEST(TableChanges, RefusedChanges) {
  Season season;
  const std::string a = season.folder.Path("A.DAT");
  const std::string b = season.folder.Path("B.DAT");
  // A value the entry rule would not keep leaves that calculation out and names it.
  const auto over = RunCli({"table", "--csv", "--set", "Fixe Herstellkosten*=250", a, b});
  EXPECT_EQ(over.status, 1);
  EXPECT_EQ(over.err,
            "zelvora: " + a + ": Fixe Herstellkosten würde 1250000 (eine Million oder mehr)\n" +
                "zelvora: " + b + ": Fixe Herstellkosten würde 1250000 (eine Million oder mehr)\n");
  // A product beyond the doubles is named by its factors.
  const auto huge = RunCli({"table", "--csv", "--set", "Ladenpreis*=1e308", a});
  EXPECT_EQ(huge.status, 1);
  EXPECT_EQ(huge.err,
            "zelvora: " + a + ": Ladenpreis würde 20 × 1e+308 (eine Million oder mehr)\n");
  // A refused (1.5 million), C computed (its detail sum 2034.56 × 300): the table holds C.
  const std::string c = season.folder.Path("C.DAT");
  // C's detail items 1234.56 and 800 make 2034.56, and 300 times that is 610368.
  const auto one =
      RunCli({"table", "--csv", "--columns", "Datei,Fixe", "--set", "Fixe*=300", a, c});
  // The status is 1 although a table was printed: a caller that reads the output has to check the
  // status to learn that a calculation is left out.
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(one.out, "Datei,Fixe Herstellkosten\r\n" + c + ",610368\r\n");
  struct Usage {
    const char* change;
    std::string message;
  };
  // These changes are wrong whatever the files hold. A comma is accepted as the decimal mark and a
  // blank before the number is dropped, but the message keeps the digits as typed. 1e400 does not
  // fit a double and so counts as no number, whereas 1e308 above is read and fails later, on the
  // product.
  const Usage usage[] = {
      {"Ladenpreis",
       "--set: \"Ladenpreis\" ist keine Änderung EINGABE=WERT, EINGABE*=FAKTOR "
       "oder EINGABE+=BETRAG"},
      {"Ladenpreis=abc", "--set: \"abc\" in \"Ladenpreis=abc\" ist keine Zahl"},
      {"Ladenpreis=-3", "--set: Ladenpreis -3 wird nicht angenommen (kleiner als 0)"},
      {"Preis*=2", "--set: Eingabe \"Preis\" gibt es nicht"},
      // Numbers named as given, texts with their control characters escaped.
      {"Ladenpreis=99999999999999999999",
       "--set: Ladenpreis 99999999999999999999 wird nicht angenommen (eine Million oder mehr)"},
      {"Ladenpreis= -0,5", "--set: Ladenpreis -0,5 wird nicht angenommen (kleiner als 0)"},
      {"Ladenpreis=1e400", "--set: \"1e400\" in \"Ladenpreis=1e400\" ist keine Zahl"},
      {"Ladenpreis=\x1b[31m1", "--set: \"\\x1b[31m1\" in \"Ladenpreis=\\x1b[31m1\" ist keine Zahl"},
      {"\x1b]0;x\x07=1", "--set: Eingabe \"\\x1b]0;x\\x07\" gibt es nicht"},
      {"Ladenpreis\r",
       "--set: \"Ladenpreis\\r\" ist keine Änderung EINGABE=WERT, "
       "EINGABE*=FAKTOR oder EINGABE+=BETRAG"},
  };
  for (const Usage& u : usage) {
    const auto run = RunCli({"table", "--set", u.change, a});
    // A usage error ends with 2 and a pointer to the help, unlike a change that fails on a file's
    // value.
    EXPECT_EQ(run.status, 2) << u.change;
    EXPECT_EQ(run.err, "zelvora: " + u.message + "\nHilfe: zelvora table --help\n");
  }
}

TEST(TableChanges, AProductBelowOneMillionStays) {
  // 5000 × 150 is below one million: admitted.
  Season season;
  const auto run = RunCli(
      {"table", "--csv", "--columns", "Fixe", "--set", "Fixe*=150", season.folder.Path("A.DAT")});
  EXPECT_EQ(run.out, "Fixe Herstellkosten\r\n750000\r\n");
}

// The exact sum of decimal texts ("-12.5", "0,25" with point ','), each with at most 18 decimals
// and no exponent, written without trailing zeros in the fraction.
std::string ExactSum(const std::vector<std::string>& texts, char point = '.') {
  // GCC and Clang offer this type as an extension, and the keyword keeps them from warning about
  // it in pedantic builds. It holds about 1.7e38, which with 18 decimals leaves room for about
  // 1.7e20. A 64-bit integer would end at 9.2.
  __extension__ using Wide = __int128;
  constexpr int kDecimals = 18;
  Wide total = 0;
  for (const std::string& text : texts) {
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t mark = text.find(point);
    const std::string whole =
        text.substr(negative ? 1 : 0,
                    mark == std::string::npos ? std::string::npos : mark - (negative ? 1 : 0));
    std::string fraction = mark == std::string::npos ? "" : text.substr(mark + 1);
    // Further decimals would be cut off by the resize below and the reference sum would be wrong
    // without notice.
    EXPECT_LE(fraction.size(), static_cast<std::size_t>(kDecimals)) << text;
    // The digit loop has no notion of an exponent and would take the letter for a digit.
    EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
    fraction.resize(kDecimals, '0');
    Wide v = 0;
    // Reads whole part and padded fraction as one integer in units of the 18th decimal: "-12.5"
    // becomes 12 followed by 5 and seventeen zeros, and the sign is applied when it is added.
    for (const char c : whole + fraction) v = v * 10 + (c - '0');
    total += negative ? -v : v;
  }
  const bool negative = total < 0;
  if (negative) total = -total;
  std::string digits;
  // Runs until there are at least 19 digits, one more than the decimals, so that a value below 1
  // keeps its leading 0: 0.3 gives "0" and "3" with seventeen zeros.
  for (Wide t = total; t > 0 || digits.size() <= kDecimals; t /= 10) {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(t % 10)));
  }
  std::string out = digits.substr(0, digits.size() - kDecimals);
  std::string fraction = digits.substr(digits.size() - kDecimals);
  // With nothing but zeros the search returns npos, and npos + 1 wraps to 0, so the whole fraction
  // is erased and no decimal point is written.
  fraction.erase(fraction.find_last_not_of('0') + 1);
  if (!fraction.empty()) out += point + fraction;
  return (negative ? "-" : "") + out;
}

// A column of cents sums to cents, 0.1 + 0.2 to 0.3, in every form, each printed like its column.
TEST(TableSums, TheSumIsExactInDecimal) {
  CliFolder folder;
  long long totalCents = 0;
  for (int i = 0; i < 60; ++i) {
    Calculation calc = testing::ExampleA();
    // The last two digits move on by 19 from file to file. As 19 and 100 share no factor, the 60
    // amounts end in 60 different cents.
    const long long c = 24'606'009 + 7'919 * i;  // 246060.09 and on, cents of every kind
    calc.InputItems[Input::kFesterWerbeetat].value = static_cast<double>(c) / 100;
    // The first two files get 0.1 and 0.2, whose sum in doubles is 0.30000000000000004. Adding up
    // doubles would therefore show in the sum row.
    calc.InputItems[Input::kSonstigeKosten].value = i < 2 ? 0.1 * (i + 1) : 0;
    // The reference is kept in whole cents, where the addition is exact.
    totalCents += c;
    // Numbers from 100 to 159 have the same length, so the order by name is the order of the
    // amounts.
    folder.Write("T" + std::to_string(100 + i) + ".DAT", calc);
  }
  // The total is 1490377170 cents, here "14903771.70". The aligned table prints it like that,
  // while the other forms drop the last zero, which passing it through ExactSum does.
  const std::string cents = std::to_string(totalCents / 100) + "." +
                            std::to_string(totalCents % 100 / 10) + std::to_string(totalCents % 10);
  // Working inside the folder keeps the file column short and of known width: "./T101.DAT" is ten
  // characters, which the expected lines of the aligned table rely on.
  testing::InFolder here(folder.dir.path());
  const auto csv =
      RunCli({"table", "--csv", "--sum", "--columns", "Fester Werbeetat,Sonstige Kosten", "."});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_NE(csv.out.find("\r\n246060.09,0.1\r\n246139.28,0.2\r\n246218.47,0\r\n"),
            std::string::npos);
  EXPECT_TRUE(csv.out.ends_with("\r\n" + ExactSum({cents}) + ",0.3\r\n")) << csv.out;
  const auto german = RunCli({"table", "--german", "--csv", "--sum", "--columns",
                              "Fester Werbeetat,Sonstige Kosten", "."});
  std::string germanCents = ExactSum({cents});
  // The German form differs in the decimal mark, and its cells are separated by semicolons because
  // the comma is taken.
  std::replace(germanCents.begin(), germanCents.end(), '.', ',');
  EXPECT_TRUE(german.out.ends_with("\r\n" + germanCents + ";0,3\r\n")) << german.out;
  const auto json = RunCli({"table", "--json", "--sum", "."});
  // 60 files with 1000 copies and 5000 of fixed costs each give 60000 and 300000. Ladenpreis is
  // missing in front of them because prices are not added.
  EXPECT_NE(json.out.find("{\"Summe\":true,\"Eingaben\":{\"Verkaufsauflage\":60000,"
                          "\"Freiexemplare\":0,\"Fester Werbeetat\":" +
                          ExactSum({cents}) + ",\"Fixe Herstellkosten\":300000,"),
            std::string::npos)
      << json.out.substr(json.out.rfind("Summe"));
  EXPECT_NE(json.out.find("\"Sonstige Kosten\":0.3,"), std::string::npos);
  // The aligned table: the sum of the values as "######.##" shows them, printed so.
  const auto text =
      RunCli({"table", "--sum", "--columns", "Datei,Fester Werbeetat,Sonstige Kosten", "."});
  // Fills with blanks on the left. The cell must not be longer than the width, or the unsigned
  // difference wraps. The widths used, 16 and 15, are the lengths of the two column names.
  const auto right = [](const std::string& cell, std::size_t width) {
    return std::string(width - cell.size(), ' ') + cell;
  };
  EXPECT_NE(
      text.out.find("\n./T101.DAT  " + right("246139.28", 16) + "  " + right("0.20", 15) + "\n"),
      std::string::npos)
      << text.out;
  EXPECT_TRUE(
      text.out.ends_with("\nSumme       " + right(cents, 16) + "  " + right("0.30", 15) + "\n"))
      << text.out;
}

TEST(TableSums, TheLastRowAddsTheAmountsAndCopies) {
  Season season;
  const auto all =
      RunCli({"table", "--csv", "--details", "--sum", season.folder.dir.path().string()});
  ASSERT_EQ(all.status, 0) << all.err;
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = all.out.find("\r\n", at)) != std::string::npos;
       at = end + 2) {
    lines.push_back(all.out.substr(at, end - at));
  }
  // The header, three files and the sum.
  ASSERT_EQ(lines.size(), 5u);
  const auto split = [](const std::string& line) {
    std::vector<std::string> cells;
    bool quoted = false;
    std::string cell;
    for (const char c : line) {
      // A comma inside quotes belongs to the cell. The quotes themselves stay in the text, which
      // does not matter for the number cells compared here.
      if (c == '"') quoted = !quoted;
      if (c == ',' && !quoted) {
        cells.push_back(cell);
        cell.clear();
      } else {
        cell += c;
      }
    }
    cells.push_back(cell);
    return cells;
  };
  const auto sum = split(lines[4]);
  // The 40 are a label and a value for each of the 20 detail items.
  ASSERT_EQ(sum.size(), static_cast<std::size_t>(kTableColumnCount + 40));
  EXPECT_EQ(sum[0], "Summe");
  EXPECT_EQ(sum[1], "");
  for (int i = 0; i < kInputCount + kResultCount; ++i) {
    const bool input = i < kInputCount;
    const bool adds = input ? InputAddsUp(i) : ResultAddsUp(i - kInputCount);
    // File and title come first, then the inputs, then the results.
    const std::size_t column = static_cast<std::size_t>(2 + i);
    if (!adds) {
      // A column that does not add up stays empty. A 0 or a sum of prices would look like a figure
      // with a meaning.
      EXPECT_EQ(sum[column], "") << TableColumnNames()[column];
      continue;
    }
    std::vector<std::string> cells;
    for (int row = 1; row <= 3; ++row) {
      cells.push_back(split(lines[static_cast<std::size_t>(row)])[column]);
    }
    // Compared as text against the decimal sum of the three printed cells, so a stray last digit
    // from binary addition fails the test.
    EXPECT_EQ(sum[column], ExactSum(cells)) << TableColumnNames()[column];
  }
  for (std::size_t c = kTableColumnCount; c < sum.size(); ++c) EXPECT_EQ(sum[c], "");
  // JSON: a last object marked "Summe" with the same sums.
  const auto json = RunCli({"table", "--json", "--sum", season.folder.dir.path().string()});
  const auto parsed = nlohmann::json::parse(json.out);
  ASSERT_EQ(parsed.size(), 4u);
  EXPECT_EQ(parsed[3]["Summe"], true);
  // Searched in the raw text and not in the parsed object, because parsing would hide a difference
  // in how the number is written. Gewinn is result 10, after the two text columns and the inputs.
  EXPECT_NE(json.out.find(",\"Gewinn\":" + sum[2 + kInputCount + 10] + ","), std::string::npos);
  EXPECT_FALSE(parsed[3]["Ergebnisse"].contains("Gewinnspanne...%"));
  EXPECT_FALSE(parsed[3]["Eingaben"].contains("Ladenpreis"));
  EXPECT_EQ(parsed[3]["Eingaben"].size(), 9u);
  // What adds up: revenue, margin and profit do; prices, rates, the multiplier, thresholds not.
  EXPECT_TRUE(ResultAddsUp(0) && ResultAddsUp(7) && ResultAddsUp(10) && ResultAddsUp(14));
  // Written out by hand, since the loop above takes its expectation from these same functions and
  // would not notice a column put in the wrong group.
  EXPECT_FALSE(ResultAddsUp(8) || ResultAddsUp(11) || ResultAddsUp(15) || ResultAddsUp(16));
  EXPECT_TRUE(InputAddsUp(1) && InputAddsUp(5) && InputAddsUp(6));
  EXPECT_FALSE(InputAddsUp(0) || InputAddsUp(3) || InputAddsUp(7) || InputAddsUp(20));
}

TEST(TableColumns, PickedColumnsInTheirOrder) {
  Season season;
  const std::string a = season.folder.Path("A.DAT");
  // The columns come in the order asked for. One picked by number is still headed by its label,
  // and a detail column can be picked without --details.
  const auto picked = RunCli({"table", "--csv", "--columns", "Gewinn,Datei,I0,Wert 1", a});
  EXPECT_EQ(picked.status, 0) << picked.err;
  EXPECT_EQ(picked.out, "Gewinn,Datei,Ladenpreis,Wert 1\r\n4214.953271028038," + a + ",20,0\r\n");
  const auto text = RunCli(
      {"table", "--columns", "Titel,Umsatz,Gewinn", "--sum", a, season.folder.Path("B.DAT")});
  // The sum adds the figures as shown: 11,214.953 twice is 22,429.906. The unrounded 11214.95327
  // twice would round to 22,429.907 and not match the rows above it.
  EXPECT_EQ(text.out,
            "Titel                                      Umsatz             Gewinn\n"
            "Beispiel A                             11,214.953          4,214.953\n"
            "Beispiel B                             11,214.953           -785.047\n"
            "Summe                                  22,429.906          3,429.906\n");
  const auto bad = RunCli({"table", "--columns", "Datei,Nichts", a});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err,
            "zelvora: --columns: Spalte \"Nichts\" gibt es nicht\n"
            "Hilfe: zelvora table --help\n");
  // The JSON form does not take a choice of columns; asking for both is a usage error.
  EXPECT_EQ(RunCli({"table", "--json", "--columns", "Datei", a}).status, 2);
}

TEST(TableColumns, TextsThatBeginWithAnApostropheGetOneMore) {
  CliFolder folder;
  Calculation calc = testing::ExampleA();
  calc.TitleLine = testing::Title("'zitiert");
  // A text starting with an equals sign would be run as a formula by a spreadsheet, so it gets an
  // apostrophe in front. A title with an apostrophe of its own gets a second one, so that taking
  // one off again gives the original in both cases. The blanks that pad the label are not printed.
  calc.DetailItems[2].label = Cp437("=Summe                  ");
  const std::string file = folder.Write("Q.DAT", calc).string();
  const auto run =
      RunCli({"table", "--csv", "--columns", "Titel,Bezeichnung 2,Bezeichnung 3", file});
  EXPECT_EQ(run.out, "Titel,Bezeichnung 2,Bezeichnung 3\r\n''zitiert,'=Summe,HK-fix 3\r\n");
}

TEST(TableColumns, DetailColumnsAfterTheResults) {
  Season season;
  const auto run = RunCli({"table", "--tsv", "--details", season.folder.Path("C.DAT")});
  ASSERT_EQ(run.status, 0);
  const std::string header = run.out.substr(0, run.out.find('\n'));
  // Deckungsbeitrag is an input and a result, so the result's heading carries an addition that
  // keeps the two columns apart.
  EXPECT_NE(header.find("\tDeckungsbeitrag (Ergebnis)\t"), std::string::npos);
  EXPECT_TRUE(header.ends_with("\tBezeichnung 19\tWert 19\tBezeichnung 20\tWert 20"));
  // Each item is a pair of label and value, and an item without an amount is still listed, with 0,
  // so the columns line up across files.
  EXPECT_NE(run.out.find("\tÜbersetzung\t1234.56\tLizenzgebühr\t800\tHK-fix 3\t0\t"),
            std::string::npos);
  // The seventh item, which the season sets to 1.5.
  EXPECT_NE(run.out.find("\tHk-var. 2\t1.5\t"), std::string::npos);
  // The twentieth item closes the row, with no tab after it.
  EXPECT_TRUE(run.out.ends_with("\tSonst. Erlöse 5\t0\n"));
}

}  // namespace
}  // namespace zelvora
