// The subcommands against the interactive program: a calculation file loaded with F6, then F8 or
// F7/F3 on the main form, gives the same report bytes and graph pixels as `report` and `graph`.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "cli/cli_fixture.h"
#include "console/virtual_console.h"
#include "shell/startup.h"
#include "support/command.h"
#include "support/png_reader.h"

namespace zelvora {
namespace {

using testing::CliFolder;
using testing::ReadBytes;
using testing::RunCli;

// The program started in a folder that holds one calculation file, with keys that load it (F6,
// Enter) and then do more; it runs until the keys run out.
struct FormRun : CliFolder {
  VirtualConsole con;
  App app{con, dir.path()};
  explicit FormRun(const std::filesystem::path& file) {
    testing::WriteBytes(dir.path() / "CALC.DAT", ReadBytes(file));
    con.Keys({kF6, kEnter});
  }
  void Run() { RunProgram(app); }
};

// The text of a PDF file, page by page in its layout, as pdftotext reads it; "" without
// pdftotext.
std::string PdfText(const std::filesystem::path& pdf) {
  return testing::RunCommand("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null").output;
}

std::string WithoutDates(const std::string& text) {
  static const std::regex date("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}|[0-9]{2}:[0-9]{2}:[0-9]{2}");
  return std::regex_replace(text, date, "#");
}

// The report's title line holds the time of day in columns 70 to 77.
std::string WithoutTime(std::string drk) {
  EXPECT_GT(drk.size(), 77u);
  EXPECT_EQ(drk.substr(77, 2), "\r\n");
  return drk.replace(69, 8, "hh:mm:ss");
}

// The calculations: the shipped example, the worked examples, detail items with umlauts and
// control bytes, and one at the edges of the value rules. The edge value that prints as
// "%1000000.00" is not on the first row: the form edits that row again after F6, and its field
// cannot hold a text of ten characters, so F8 there would report it as 0.
std::vector<std::pair<std::string, Calculation>> Calculations() {
  Calculation edge = testing::ExampleDetails();
  edge.InputItems[Input::kFesterWerbeetat].value = 999999.996;
  edge.InputItems[Input::kVerkaufsauflage].value = 0;
  edge.InputItems[Input::kFreiexemplare].value = 2000;
  edge.InputItems[Input::kVarHerstellstueckkosten].value = 600000;
  edge.DetailItems[6].value = 1200000;
  return {{"A", testing::ExampleA()},
          {"B", testing::ExampleB()},
          {"DETAILS", testing::ExampleDetails()},
          {"EDGE", edge}};
}

void ExpectSameReport(const std::filesystem::path& file, const std::string& name) {
  FormRun form(file);
  form.con.Keys({kF8, kEnter});
  form.Run();
  const std::string f8Drk = ReadBytes(form.dir.path() / "TOMPRENA.DRK");
  const std::string f8Txt = ReadBytes(form.dir.path() / "TOMPRENA.TXT");
  ASSERT_FALSE(f8Drk.empty()) << name << "\n" << form.con.Screen().ToString();

  CliFolder cli;
  const auto run = RunCli({"report", file.string(), "--out", cli.dir.path().string()});
  EXPECT_EQ(run.status, 0) << name << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(WithoutTime(ReadBytes(cli.dir.path() / "TOMPRENA.DRK")), WithoutTime(f8Drk)) << name;
  // TOMPRENA.TXT begins with an empty line; its title line follows.
  std::string txt = ReadBytes(cli.dir.path() / "TOMPRENA.TXT");
  ASSERT_EQ(txt.size(), f8Txt.size()) << name;
  EXPECT_EQ(txt.replace(71, 8, f8Txt.substr(71, 8)), f8Txt) << name;
  EXPECT_EQ(testing::NamesIn(cli.dir.path()),
            (std::vector<std::string>{"TOMPRENA.DRK", "TOMPRENA.PDF", "TOMPRENA.TXT"}));
  // The print: the same text on the same pages, the date and time aside.
  const std::string f8Print = PdfText(form.dir.path() / "TOMPRENA.PDF");
  EXPECT_EQ(WithoutDates(PdfText(cli.dir.path() / "TOMPRENA.PDF")), WithoutDates(f8Print)) << name;
  EXPECT_NE(f8Print.find("22.12.2026"), std::string::npos) << name;
}

TEST(FormEquivalence, ReportBytesEqualThoseOfF8) {
  ExpectSameReport(testing::ShippedExample(), "shipped example");
  for (const auto& [name, calc] : Calculations()) {
    CliFolder source;
    ExpectSameReport(source.Write(name + ".DAT", calc), name);
  }
}

// Where F8 and `report` part, the help says so: a Ladenpreis whose text is longer than its
// field opens the form's first row empty after F6, and F8 ends that edit with 0; `report` keeps
// the value of the file.
TEST(FormEquivalence, ReportHelpNamesTheLongPriceThatF8Drops) {
  Calculation calc = testing::ExampleA();
  calc.InputItems[Input::kLadenpreis].value = 12.3456789;
  CliFolder source;
  const std::filesystem::path file = source.Write("LANG.DAT", calc);
  FormRun form(file);
  form.con.Keys({kF8, kEnter});
  form.Run();
  const std::string priceRow = "   Ladenpreis.............";
  EXPECT_EQ(ReadBytes(form.dir.path() / "TOMPRENA.DRK").substr(158, 36), priceRow + "      0.00");
  CliFolder cli;
  ASSERT_EQ(RunCli({"report", file.string(), "--out", cli.dir.path().string()}).status, 0);
  EXPECT_EQ(ReadBytes(cli.dir.path() / "TOMPRENA.DRK").substr(158, 36), priceRow + "     12.35");

  const std::string german = RunCli({"report", "--help"}).out;
  EXPECT_NE(german.find("Anders als F8\nim Feld eines Werts, dessen Text länger als die 9 Stellen "
                        "des Feldes ist (etwa\nein Ladenpreis von 12.3456789): dort öffnet das "
                        "Feld leer und F8 beendet es mit\n0; report behält den Wert aus der "
                        "Datei.\n"),
            std::string::npos)
      << german;
  const std::string english = RunCli({"report", "--help"}, false).out;
  EXPECT_NE(english.find("Unlike F8 in the field\nof a value whose text is longer than the 9 "
                         "places of the field (a Ladenpreis of\n12.3456789, say): there the "
                         "field opens empty and F8 ends it with 0; report\nkeeps the value "
                         "from the file.\n"),
            std::string::npos)
      << english;
}

TEST(FormEquivalence, ReportTimeIsTheTimeOfDay) {
  CliFolder cli;
  const auto run =
      RunCli({"report", testing::ShippedExample().string(), "--out", cli.dir.path().string()});
  ASSERT_EQ(run.status, 0);
  const std::string drk = ReadBytes(cli.dir.path() / "TOMPRENA.DRK");
  const std::string time = drk.substr(69, 8);
  EXPECT_TRUE(time[2] == ':' && time[5] == ':') << time;
  for (const int i : {0, 1, 3, 4, 6, 7}) EXPECT_TRUE(std::isdigit(time[i])) << time;
}

struct GraphCase {
  bool db;
  char axis;
  char scale;
  int setting;
  bool warned = false;  // the form first warns that the other graph kind lacks data
};

// PgUp raises the graph setting from 1; F7 or F3, a key for a warning, the two answers, F10
// shows it, Esc closes it.
void ExpectSameGraph(const std::filesystem::path& file, const GraphCase& c) {
  const std::string shown =
      std::string(c.db ? "F3 " : "F7 ") + c.axis + c.scale + std::to_string(c.setting);
  FormRun form(file);
  for (int i = 1; i < c.setting; ++i) form.con.Keys({kPgUp});
  form.con.Keys({c.db ? kF3 : kF7});
  if (c.warned) form.con.Keys({kEnter});
  form.con.Type(std::string(1, c.axis)).Keys({kEnter}).Type(std::string(1, c.scale));
  form.con.Keys({kF10, kEsc});
  form.Run();
  const testing::RgbImage shownPng =
      testing::DecodePng(ReadBytes(form.dir.path() / "TOMPRENA.PNG"));
  ASSERT_TRUE(shownPng.ok) << shown << shownPng.error << form.con.Screen().ToString();

  CliFolder cli;
  const std::string png = cli.Path("graph.png");
  std::vector<std::string> arguments{"graph",     file.string(),
                                     "--axis",    std::string(1, c.axis),
                                     "--scale",   std::string(1, c.scale),
                                     "--setting", std::to_string(c.setting),
                                     "--out",     png};
  if (c.db) arguments.push_back("--db");
  const auto run = RunCli(arguments);
  EXPECT_EQ(run.status, 0) << shown << run.err;
  const testing::RgbImage written = testing::DecodePng(ReadBytes(png));
  ASSERT_TRUE(written.ok) << shown << written.error;
  EXPECT_EQ(written.width, 640);
  EXPECT_EQ(written.height, 480);
  EXPECT_TRUE(written.rgb == shownPng.rgb) << shown;
  EXPECT_EQ(testing::NamesIn(cli.dir.path()), std::vector<std::string>{"graph.png"});
}

TEST(FormEquivalence, GraphPixelsEqualTomprenaPng) {
  const GraphCase cases[] = {
      {false, 'L', 'G', 1}, {false, 'V', 'G', 8}, {false, 'L', 'S', 9},
      {false, 'V', 'S', 3}, {true, 'L', 'G', 2},  {true, 'V', 'S', 1},
  };
  for (const GraphCase& c : cases) ExpectSameGraph(testing::ShippedExample(), c);
  // A graph with the detail items folded in.
  Calculation details = testing::ExampleDetails();
  details.InputItems[Input::kGemeinkostensatzNp].value = 10;
  details.InputItems[Input::kGewinnsatzNp].value = 5;
  CliFolder source;
  ExpectSameGraph(source.Write("DETAILS.DAT", details), {false, 'V', 'G', 1});
}

TEST(FormEquivalence, LackingDataGivesTheProgramsMessage) {
  CliFolder source;
  const std::string png = source.Path("g.png");
  // Worked example A: every end equals its threshold, so both kinds lack data.
  const auto a = source.Write("A.DAT", testing::ExampleA());
  const auto both = RunCli({"graph", a.string(), "--axis", "V", "--scale", "G", "--out", png});
  EXPECT_EQ(both.status, 1);
  EXPECT_EQ(both.err, "zelvora: " + a.string() + ": Daten für Grafik nicht ausreichend!\n");
  EXPECT_FALSE(std::filesystem::exists(png));

  // With overhead but no profit rate DS-Ladenpreis equals Mindest-Lp I: only the price graph
  // lacks data. The form warns and refuses L; the copies graph is drawn.
  Calculation overhead = testing::ExampleA();
  overhead.InputItems[Input::kGemeinkostensatzNp].value = 10;
  const auto o = source.Write("O.DAT", overhead);
  const auto price = RunCli({"graph", o.string(), "--axis", "L", "--scale", "S", "--out", png});
  EXPECT_EQ(price.status, 1);
  EXPECT_EQ(price.err,
            "zelvora: " + o.string() + ": Warnung: Daten für LP-Grafik nicht ausreichend\n");
  EXPECT_FALSE(std::filesystem::exists(png));
  ExpectSameGraph(o, {false, 'V', 'S', 2, true});
}

}  // namespace
}  // namespace zelvora
