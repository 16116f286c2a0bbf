// zelvora grid: every cell against table of a file with those inputs, the texts of each form,
// the heat map's pixels, and the arguments it refuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/cli_fixture.h"
#include "cli/internal/delimited_text.h"
#include "cli/internal/grid_picture.h"
#include "cli/internal/item_names.h"
#include "cli/internal/table_columns.h"
#include "cli/internal/typed_values.h"
#include "files/file_fixture.h"
#include "support/png_reader.h"

namespace zelvora {
namespace {

using testing::CliFolder;
using testing::ReadBytes;
using testing::RunCli;

// The cells of a CSV text.
std::vector<std::vector<std::string>> CsvCells(const std::string& text) {
  // The loop takes its records by non-const reference so that the fields can be moved out of them;
  // nothing reads the records afterwards.
  std::vector<std::vector<std::string>> rows;
  for (DelimitedRecord& record : SplitRecords(text, ',')) rows.push_back(std::move(record.fields));
  return rows;
}

// The cell of a table --csv output for one calculation: the column of that name.
std::string TableValue(const std::string& csv, const std::string& column) {
  // Record 0 holds the column names and record 1 the only calculation of the file. at() throws
  // when the output has fewer records or a short one, so broken output fails the test instead of
  // reading past the end.
  const auto rows = CsvCells(csv);
  for (std::size_t c = 0; c < rows.at(0).size(); ++c) {
    if (rows[0][c] == column) return rows.at(1).at(c);
  }
  // A missing column comes back as a text that no cell has, so the comparison fails and names the
  // column.
  return "no column " + column;
}

// The expected values are computed by the program itself: for each grid cell compared, the two
// inputs are put into a copy of the calculation, the copy is saved, and table --csv is run on it.
// The ranges give 5 × 9, 5 × 4, 2 × 5 and 4 × 5 combinations, so there are no expected numbers to
// maintain here.
TEST(Grid, EveryCellIsTheTableOfAFileWithThoseInputs) {
  CliFolder folder;
  const Calculation details = testing::ExampleDetails();
  struct Case {
    Calculation calc;
    // show is what is typed after --show and may be shortened, in another case or an index such as
    // R20. column is the full heading of the same result in the table output, which TableValue
    // compares exactly.
    std::string rows, cols, show, column;
  };
  // The inputs are named in different ways on purpose: in full, by index (I3), shortened (Werbe)
  // and in lower case (verkaufsaufl). Steps such as 2.5 and 0.1 and a bound written .1 bring in
  // fractions.
  const Case cases[] = {
      {testing::ExampleA(), "Verkaufsauflage=500..2500/500", "Ladenpreis=10..30/2.5", "Gewinn",
       "Gewinn"},
      {testing::ExampleB(), "I3=0..50/12.5", "Honorarsatz/Lp=0..15/5", "R20", "Deckungsauflage  I"},
      {details, "Mehrwertsteuersatz=0..19/19", "Ladenpreis=.1..0.5/0.1", "deckungsbeitrag",
       "Deckungsbeitrag (Ergebnis)"},
      {details, "Werbe=0..30/10", "verkaufsaufl=1..1001/250", "Mindest-Lp II", "Mindest-Lp II"},
  };
  for (const Case& c : cases) {
    const std::string file = folder.Write("G.DAT", c.calc).string();
    const auto grid =
        RunCli({"grid", file, "--rows", c.rows, "--cols", c.cols, "--show", c.show, "--csv"});
    // A refused grid has no cells to read, so the test stops here and shows the program's message.
    ASSERT_EQ(grid.status, 0) << grid.err;
    const auto cells = CsvCells(grid.out);
    // The text before "=" goes through InputNamed, so a shortened name gives the index to change
    // without a list of indices kept beside the cases.
    const int rowInput = InputNamed(c.rows.substr(0, c.rows.find('='))).index;
    const int colInput = InputNamed(c.cols.substr(0, c.cols.find('='))).index;
    // The loop below begins after the heading record and ends before the last record. With fewer
    // than three records it would compare nothing and still pass.
    ASSERT_GE(cells.size(), 3u);
    for (std::size_t r = 1; r + 1 < cells.size(); ++r) {
      for (std::size_t k = 1; k < cells[0].size(); ++k) {
        // A new copy for each cell keeps the inputs set for one cell from reaching the next.
        Calculation typed = c.calc;
        // The values come from the grid's own headings and not from the range, so a heading
        // standing over the wrong row or column shows up as a wrong cell.
        typed.InputItems[rowInput].value = std::stod(cells[r][0]);
        typed.InputItems[colInput].value = std::stod(cells[0][k]);
        const std::string one = folder.Write("ONE.DAT", typed).string();
        const auto table = RunCli({"table", "--csv", one});
        ASSERT_EQ(table.status, 0);
        // Both sides are compared as texts, so a difference in the last digit or in the way the
        // number is written counts as well.
        EXPECT_EQ(cells[r][k], TableValue(table.out, c.column))
            << c.rows << " " << cells[r][0] << ", " << c.cols << " " << cells[0][k];
      }
    }
  }
}

// Values have to be the doubles nearest to the decimal texts. Adding 0.1 again and again in binary
// would give 0.30000000000000004 as the third value, and the exact comparison below would fail.
TEST(Grid, RangesAreTheDecimalTextsOfTheirSteps) {
  const ValueRange range = ParseValueRange("0.1..0.7/0.1", 100);
  ASSERT_EQ(range.failure, "");
  EXPECT_EQ(range.values, (std::vector<double>{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}));
  // A decimal comma reads like a point, and BIS belongs to the range when a step lands on it: 10 +
  // 2 × 1.25 = 12.5.
  EXPECT_EQ(ParseValueRange("10..12,5/1,25", 100).values, (std::vector<double>{10, 11.25, 12.5}));
  // BIS need not be hit: the next step would be 2000, above 1999, so two values remain.
  EXPECT_EQ(ParseValueRange("1000..1999/500", 100).values, (std::vector<double>{1000, 1500}));
  struct Bad {
    const char* text;
    const char* failure;
  };
  // The three numbers share the largest count of fraction places, and places before and after the
  // comma make 18 at most. A step of 0.000001 needs 6 and leaves 12, so 9000000000000 with its 13
  // digits is refused, while 1.5..10000000000000/1 needs only 1 and gets as far as the count. The
  // count is (BIS − VON) / SCHRITT + 1, rounded down before the 1 is added: from
  // −999999999999999999 to 999999999999999999 it is 1999999999999999999, which still fits in 64
  // bits.
  const Bad bad[] = {
      {"10-20/1", "\"10-20/1\" ist kein Bereich VON..BIS/SCHRITT"},
      {"10..20", "\"10..20\" ist kein Bereich VON..BIS/SCHRITT"},
      {"a..20/1",
       "\"a..20/1\" ist kein Bereich VON..BIS/SCHRITT (Zahlen mit höchstens 6 "
       "Nachkommastellen)"},
      {"1..2/0.0000001",
       "\"1..2/0.0000001\" ist kein Bereich VON..BIS/SCHRITT (Zahlen mit "
       "höchstens 6 Nachkommastellen)"},
      {"20..10/1", "\"20..10/1\": BIS muss mindestens VON sein und SCHRITT größer als 0"},
      {"1..5/0", "\"1..5/0\": BIS muss mindestens VON sein und SCHRITT größer als 0"},
      {"1..1000/1", "\"1..1000/1\" hat 1000 Werte, höchstens 100 sind möglich"},
      // Bounds of up to 18 places in all are counted exactly, without overflow.
      {"-9000000000000..9000000000000/0.000001",
       "\"-9000000000000..9000000000000/0.000001\": -9000000000000 hat zu viele Stellen "
       "(höchstens 12 vor dem Komma bei 6 Nachkommastellen)"},
      {"1..10000000000000/0.000001",
       "\"1..10000000000000/0.000001\": 10000000000000 hat zu viele Stellen (höchstens 12 vor "
       "dem Komma bei 6 Nachkommastellen)"},
      {"0..999999999999.999999/0.000001",
       "\"0..999999999999.999999/0.000001\" hat 1000000000000000000 Werte, höchstens 100 sind "
       "möglich"},
      {"-999999999999999999..999999999999999999/1",
       "\"-999999999999999999..999999999999999999/1\" hat 1999999999999999999 Werte, höchstens "
       "100 sind möglich"},
      {"1..1000000000000000000/1",
       "\"1..1000000000000000000/1\": 1000000000000000000 hat zu viele Stellen (höchstens 18 vor "
       "dem Komma)"},
      {"1..99999999999999999999/1",
       "\"1..99999999999999999999/1\": 99999999999999999999 hat zu viele Stellen (höchstens 18 "
       "vor dem Komma)"},
      {"1..2/99999999999999999999",
       "\"1..2/99999999999999999999\": 99999999999999999999 hat zu viele Stellen (höchstens 18 "
       "vor dem Komma)"},
      {"1.5..10000000000000/1",
       "\"1.5..10000000000000/1\" hat 9999999999999 Werte, höchstens 100 "
       "sind möglich"},
      // The text's control characters are escaped where the message quotes it.
      {"1\x1b[2J..2/1",
       "\"1\\x1b[2J..2/1\" ist kein Bereich VON..BIS/SCHRITT (Zahlen mit höchstens 6 "
       "Nachkommastellen)"},
      {"\r1-2\x07", "\"\\r1-2\\x07\" ist kein Bereich VON..BIS/SCHRITT"},
  };
  // The limit of 100 is the caller's argument and appears in the messages, so changing it here
  // changes the expected texts too.
  for (const Bad& b : bad) EXPECT_EQ(ParseValueRange(b.text, 100).failure, b.failure) << b.text;
  // Leading zeros and trailing zeros of the fraction need no places.
  EXPECT_EQ(ParseValueRange("000000000000000000001..2.00000000000000000/1", 100).values,
            (std::vector<double>{1, 2}));
  // Near 1e12 neighbouring doubles lie about 0.00012 apart, so both literals round to the same
  // double. What this shows is that exactly two values are counted with all 18 places in use.
  EXPECT_EQ(ParseValueRange("999999999999.999998..999999999999.999999/0.000001", 100).values,
            (std::vector<double>{999999999999.999998, 999999999999.999999}));
  // FROM is there as given whenever it is a number, for the caller to name first.
  const ValueRange huge = ParseValueRange(" -9000000000000 ..9000000000000/0.000001", 100);
  // The blanks around VON are gone from the text kept for messages.
  EXPECT_EQ(huge.firstGiven, "-9000000000000");
  EXPECT_EQ(huge.first, -9e12);
  // A VON that is no number leaves first without a value, which a caller has to check before using
  // it.
  EXPECT_FALSE(ParseValueRange("x..9/1", 100).first.has_value());
}

// One grid of three rows and three columns is printed in each form. The CSV text pins the full
// numbers, the others mainly their separators, line ends, rounding and marks.
TEST(Grid, TextForms) {
  CliFolder folder;
  const std::string file = folder.Write("A.DAT", testing::ExampleA()).string();
  const std::vector<std::string> base = {
      "grid", file, "--rows", "Verkaufsauflage=500..1500/500", "--cols", "Ladenpreis=10..20/5"};
  // The options are added to a copy, so base stays the same for each run.
  const auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> arguments = base;
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return arguments;
  };
  // The numbers themselves are checked against table above; here the forms.
  const auto csv = RunCli(with({"--csv"}));
  EXPECT_EQ(csv.status, 0);
  // CSV numbers keep all their digits, lines end in CR LF, and the corner cell names the row input
  // before the column input.
  EXPECT_EQ(csv.out,
            "Verkaufsauflage \\ Ladenpreis,10,15,20\r\n"
            "500,-3196.2616822429904,-1794.392523364486,-392.5233644859809\r\n"
            "1000,-1392.523364485981,1411.2149532710282,4214.953271028038\r\n"
            "1500,411.2149532710282,4616.822429906542,8822.429906542056\r\n");
  const auto german = RunCli(with({"--csv", "--german"}));
  // The German form opens with the UTF-8 byte order mark. Its cells are separated by semicolons,
  // since the comma is the decimal mark there.
  EXPECT_EQ(german.out.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(german.out.find("\r\n500;-3196,2616822429904;-1794,392523364486;"), std::string::npos);
  const auto tsv = RunCli(with({"--tsv"}));
  // The text is taken up to and including the first line feed, so a CR before it would make the
  // comparison fail.
  EXPECT_EQ(tsv.out.substr(0, tsv.out.find('\n') + 1),
            "Verkaufsauflage \\ Ladenpreis\t10\t15\t20\n");

  // Not a terminal: no colours, the first profitable cell of each row ends with "*".
  const auto text = RunCli(with({}));
  // Numbers are rounded to two places and aligned at the right. The row of 500 has losses only and
  // therefore no star; in the row of 1000 it stands at 15, in the row of 1500 already at 10.
  EXPECT_EQ(text.out,
            "Gewinn\n"
            "Verkaufsauflage \\ Ladenpreis        10         15        20\n"
            "                         500  -3196.26   -1794.39   -392.52\n"
            "                        1000  -1392.52    1411.21*  4214.95\n"
            "                        1500    411.21*   4616.82   8822.43\n");
  // A terminal: losses red, gains green, that cell bold as well.
  const auto coloured = RunCli(with({}), true, true);
  // The padding blanks stand outside the colour sequences, and a blank takes the place of the
  // star, so the columns line up as in the plain text.
  EXPECT_NE(coloured.out.find("  \x1b[31m-1392.52\x1b[0m    \x1b[32m\x1b[1m1411.21\x1b[0m   "
                              "\x1b[32m4214.95\x1b[0m\n"),
            std::string::npos)
      << coloured.out;
  ::setenv("NO_COLOR", "1", 1);
  // NO_COLOR wins over the terminal and brings the star back. EXPECT goes on after a mismatch, so
  // the variable is still removed from the process's environment before later tests run.
  EXPECT_EQ(RunCli(with({}), true, true).out, text.out);
  ::unsetenv("NO_COLOR");

  const auto json = RunCli(with({"--json", "--show", "Umsatz"}));
  EXPECT_EQ(json.status, 0);
  const auto parsed = nlohmann::json::parse(json.out);
  EXPECT_EQ(parsed["Ergebnis"], "Umsatz");
  EXPECT_EQ(parsed["Zeilen"], "Verkaufsauflage");
  EXPECT_EQ(parsed["Spalten"], "Ladenpreis");
  EXPECT_EQ(parsed["Zeilenwerte"], nlohmann::json::parse("[500,1000,1500]"));
  EXPECT_EQ(parsed["Spaltenwerte"], nlohmann::json::parse("[10,15,20]"));
  // The JSON numbers are held against the CSV of the same request. Index r + 1 and c + 1 step over
  // the heading row and the heading column, which JSON keeps in lists of their own.
  const auto umsatz = CsvCells(RunCli(with({"--csv", "--show", "Umsatz"})).out);
  for (std::size_t r = 0; r < 3; ++r) {
    for (std::size_t c = 0; c < 3; ++c) {
      EXPECT_EQ(parsed["Werte"][r][c].get<double>(), std::stod(umsatz[r + 1][c + 1]));
    }
  }
  // Parsing ignores line breaks, so the layout is checked on the raw text: a row of values takes
  // one line.
  EXPECT_NE(json.out.find("\n[5607.476635514019,8411.214953271028,11214.953271028038],\n"),
            std::string::npos)
      << json.out;
}

// A picture shows no numbers to compare, so the test decodes the PNG, works out where the cells
// lie with the same layout functions, and looks at the colour of two of them.
TEST(Grid, HeatMapPicturesInEachFormat) {
  CliFolder folder;
  const std::string file = folder.Write("A.DAT", testing::ExampleA()).string();
  const std::vector<std::string> grid = {
      "grid", file, "--rows", "Verkaufsauflage=500..1500/500", "--cols", "Ladenpreis=10..20/5"};
  const auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> all = grid;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::string png = folder.Path("karte.png"), pdf = folder.Path("karte.pdf"),
                    svg = folder.Path("karte.svg");
  // One run writes all three formats, and nothing goes to standard output when files are asked
  // for.
  const auto run = RunCli(with({"--png", png, "--size", "900x600", "--pdf", pdf, "--svg", svg}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  const testing::RgbImage image = testing::DecodePng(ReadBytes(png));
  // The pixel lookup below indexes the decoded bytes directly, so it must not run on a picture
  // that failed to decode.
  ASSERT_TRUE(image.ok) << image.error;
  EXPECT_EQ(image.width, 900);
  EXPECT_EQ(image.height, 600);
  // The cells of the picture are the grid's cells: the largest loss deep red, the largest gain
  // deep green.
  const auto csv = RunCli(with({"--csv"}));
  // The grid is built again from the CSV output, because HeatMapOf and HeatMapPlotArea need a Grid
  // to tell where the plot lies. The values and input indices have to match the request above, or
  // the sampled places and the titles would belong to another map.
  const Grid cells = [&] {
    Grid g;
    g.request.rowValues = {500, 1000, 1500};
    g.request.colValues = {10, 15, 20};
    g.request.rowInput = 1;
    g.request.colInput = 0;
    for (const auto& row : CsvCells(csv.out)) {
      if (row[0] == "Verkaufsauflage \\ Ladenpreis") continue;
      // Column 0 is the row's heading. The rest is appended row by row, so cell (r, c) is at r * 3
      // + c.
      for (std::size_t c = 1; c < row.size(); ++c) g.cells.push_back(std::stod(row[c]));
    }
    return g;
  }();
  ASSERT_EQ(cells.cells.size(), 9u);
  const HeatMapContent map = HeatMapOf(cells, "A.DAT");
  // The width and height must be those given to --size, since the plot's edges are used as pixel
  // positions in that picture.
  const HeatMapPlot plot = HeatMapPlotArea(map, 900, 600);
  // Picture lines count downward while the map's rows count upward, so row 0 is the lowest. The
  // point taken lies 15 % from the left edge of the cell and 85 % of its height above its bottom
  // edge.
  const auto at = [&](int row, int col) {
    const double w = (plot.right - plot.left) / 3, h = (plot.bottom - plot.top) / 3;
    const auto x = static_cast<std::size_t>(plot.left + (col + 0.15) * w);
    const auto y = static_cast<std::size_t>(plot.bottom - (row + 0.85) * h);
    const std::size_t i = 3 * (y * 900 + x);
    return std::array<int, 3>{image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]};
  };
  // 500 copies at 10 give the largest loss, -3196.26, and 1500 at 20 the largest gain, 8822.43, so
  // these two cells carry the ends of the colour scale.
  EXPECT_EQ(at(0, 0), (std::array<int, 3>{178, 24, 43}));
  EXPECT_EQ(at(2, 2), (std::array<int, 3>{27, 120, 55}));
  EXPECT_EQ(map.rowTitle, "Verkaufsauflage (Expl.)");
  EXPECT_EQ(map.colTitle, "Ladenpreis (€)");
  EXPECT_EQ(map.unit, "€");
  // PDF and SVG are only recognised by their opening mark and tag; their drawing is not compared.
  EXPECT_EQ(ReadBytes(pdf).substr(0, 5), "%PDF-");
  EXPECT_NE(ReadBytes(svg).find("<svg"), std::string::npos);

  struct Refused {
    std::vector<std::string> more;
    std::string message;
  };
  // The options are refused together with an otherwise valid grid, so the message can only come
  // from the options added.
  const Refused refused[] = {
      {{"--size", "900x600"}, "--size gilt nur mit --png"},
      {{"--png", png, "--size", "50x50"},
       "--size: 50x50 ist keine Größe BREITExHÖHE von 100x100 bis 8000x8000"},
      {{"--pdf", png}, "--pdf: " + png + " endet nicht auf .pdf"},
      {{"--png", png, "--csv"}, "--csv und --png schließen einander aus"},
  };
  for (const Refused& r : refused) {
    const auto failed = RunCli(with(r.more));
    EXPECT_EQ(failed.status, 2) << r.message;
    // Only the first line is compared, as a refusal of this kind is followed by a hint at the
    // help.
    EXPECT_EQ(failed.err.substr(0, failed.err.find('\n')), "zelvora: " + r.message);
  }
}

// Status 2 stands for a request that cannot be carried out as written, status 1 for trouble with a
// file or folder. The cases also fix which complaint comes first when a request has several
// faults.
TEST(Grid, RefusedRequests) {
  CliFolder folder;
  const std::string file = folder.Write("A.DAT", testing::ExampleA()).string();
  const std::string details = folder.Write("D.DAT", testing::ExampleDetails()).string();
  struct Case {
    std::vector<std::string> arguments;
    int status;
    // An empty message means that only the status is checked.
    std::string message;
  };
  // The order shown is: the first value against the form, then the range's text, then the size of
  // the grid, then the remaining values. So Ladenpreis=1..10000000000000/1 is refused for its size
  // and not for passing a million, while 999999..1000000/1 has only two values and fails at the
  // second. 200 × 200 is still accepted. 123456.125 has ten characters and the field nine.
  const Case cases[] = {
      {{"grid", file, "--rows", "I1=1..201/1", "--cols", "I0=1..200/1"},
       2,
       "zelvora: das Raster hätte 201 × 200 Zellen, höchstens 200 × 200 sind möglich\n"},
      {{"grid", file, "--rows", "I1=1..200/1", "--cols", "I0=1..200/1", "--csv"}, 0, ""},
      {{"grid", file, "--rows", "I1=1..200/1", "--cols", "I0=0.000001..999999/0.000001"},
       2,
       "zelvora: das Raster hätte 200 × 999999000000 Zellen, höchstens 200 × 200 sind "
       "möglich\n"},
      {{"grid", file, "--rows", "Verkaufsauflage=-10..10/10", "--cols", "I0=1..2/1"},
       2,
       "zelvora: --rows: Verkaufsauflage -10 nimmt das Formular nicht an (kleiner als 0)\n"},
      {{"grid", file, "--rows", "I1=1..2/1", "--cols", "Ladenpreis=999999..1000000/1"},
       2,
       "zelvora: --cols: Ladenpreis 1000000 nimmt das Formular nicht an (eine Million oder "
       "mehr)\n"},
      {{"grid", file, "--rows", "I1=1..2/1", "--cols", "Ladenpreis=123456.125..123457/1"},
       2,
       "zelvora: --cols: Ladenpreis 123456.125 nimmt das Formular nicht an (länger als die 9 "
       "Stellen des Feldes)\n"},
      // The first value is named first, as given, whatever the rest of the range holds.
      {{"grid", file, "--rows", "Ladenpreis=-9000000000000..9000000000000/0.000001", "--cols",
        "I1=1..2/1"},
       2,
       "zelvora: --rows: Ladenpreis -9000000000000 nimmt das Formular nicht an (kleiner als 0)\n"},
      {{"grid", file, "--rows", "I1=1..2/1", "--cols", "Ladenpreis=99999999999999999999..1/0.5"},
       2,
       "zelvora: --cols: Ladenpreis 99999999999999999999 nimmt das Formular nicht an (eine "
       "Million oder mehr)\n"},
      {{"grid", file, "--rows", "I1=1..2/1", "--cols", "Ladenpreis=1..10000000000000/0.000001"},
       2,
       "zelvora: --cols: \"1..10000000000000/0.000001\": 10000000000000 hat zu viele Stellen "
       "(höchstens 12 vor dem Komma bei 6 Nachkommastellen)\n"},
      {{"grid", file, "--rows", "I1=1..2/1", "--cols", "Ladenpreis=1..10000000000000/1"},
       2,
       "zelvora: das Raster hätte 2 × 10000000000000 Zellen, höchstens 200 × 200 sind "
       "möglich\n"},
      // Texts of the arguments are quoted with their control characters escaped.
      {{"grid", file, "--rows", "La\x1b[31m=1..2/1", "--cols", "I0=1..2/1"},
       2,
       "zelvora: --rows: Eingabe \"La\\x1b[31m\" gibt es nicht\n"},
      {{"grid", file, "--rows", "I1\r", "--cols", "I0=1..2/1"},
       2,
       "zelvora: --rows \"I1\\r\" ist nicht EINGABE=VON..BIS/SCHRITT\n"},
      {{"grid", folder.Path("F\x1b]0;x\x07.DAT"), "--rows", "I1=1..2/1", "--cols", "I0=1..2/1"},
       1,
       "zelvora: " + folder.Path("F\\x1b]0;x\\x07.DAT") +
           " kann nicht gelesen werden (Fehler-Nr. 53 - File not found)\n"},
      {{"grid", file, "--rows", "Preis=1..2/1", "--cols", "I0=1..2/1"},
       2,
       "zelvora: --rows: Eingabe \"Preis\" gibt es nicht\n"},
      {{"grid", file, "--rows", "Gemein=1..2/1", "--cols", "Gemeinkostensatz=1..2/1"},
       2,
       "zelvora: --rows und --cols nennen dieselbe Eingabe Gemeinkostensatz/Np\n"},
      {{"grid", file, "--rows", "I1=1..2/1", "--cols", "I0=1..2/1", "--show", "Deckungs"},
       2,
       "zelvora: --show: Ergebnis \"Deckungs\" ist nicht eindeutig: Deckungsbeitrag (Ergebnis), "
       "Deckungsspanne.%, Deckungsauflage  I, Deckungsauflage II\n"},
      {{"grid", file, "--rows", "I1", "--cols", "I0=1..2/1"},
       2,
       "zelvora: --rows \"I1\" ist nicht EINGABE=VON..BIS/SCHRITT\n"},
      {{"grid", details, "--rows", "Fixe=1..2/1", "--cols", "I0=1..2/1"},
       1,
       "zelvora: " + details +
           ": Fixe Herstellkosten ist die Summe der Einzelposten 1-5 und bliebe nicht stehen\n"},
      {{"grid", folder.Path("FEHLT.DAT"), "--rows", "I1=1..2/1", "--cols", "I0=1..2/1"}, 1, ""},
      {{"grid", file, "--cols", "I0=1..2/1"}, 2, ""},
      {{"grid", file, "--rows", "I1=1..2/1", "--cols", "I0=1..2/1", "--png",
        folder.Path("fehlt/karte.png")},
       1,
       "zelvora: Ordner " + folder.Path("fehlt") + " nicht gefunden\n"},
  };
  for (const Case& c : cases) {
    const auto run = RunCli(c.arguments);
    // Argument 3 labels a failure, so a new case needs at least four arguments.
    EXPECT_EQ(run.status, c.status) << c.arguments[3] << run.err;
    if (c.status == 2 && !c.message.empty()) {
      // A refused request ends with the hint at the help and leaves standard output empty; the
      // messages with status 1 have no such hint.
      EXPECT_EQ(run.err, c.message + "Hilfe: zelvora grid --help\n");
      EXPECT_EQ(run.out, "");
    } else if (!c.message.empty()) {
      EXPECT_EQ(run.err, c.message);
    }
  }
}

}  // namespace
}  // namespace zelvora
