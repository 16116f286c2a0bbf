// Without DejaVu Sans Mono the report cannot be printed: the failure names the font and its
// package, and F8 says that the print was not written; the report and its Windows copy are still
// written. This program runs with a fontconfig that knows no fonts.
#include <gtest/gtest.h>

#include "base/program_end.h"
#include "console/virtual_console.h"
#include "pdf/report_pdf.h"
#include "report/report_fixture.h"
#include "report/screens/print_report.h"
#include "support/temp_dir.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

TEST(ReportFontMissing, TheFailureNamesTheFontAndItsPackage) {
  ReportPdfContent content;
  content.lines = {"   eine Zeile"};
  try {
    RenderReportPdf(content);
    FAIL() << "the PDF was made without its font";
  } catch (const PlatformFailure& failure) {
    EXPECT_EQ(failure.number, 53);
    EXPECT_NE(failure.description.find("DejaVu Sans Mono"), std::string::npos);
    EXPECT_NE(failure.description.find("fonts-dejavu-core"), std::string::npos);
  }
}

TEST(ReportFontMissing, F8ShowsTheFailureAndKeepsTheCalculation) {
  testing::TempDir dir;
  VirtualConsole con;
  App app{con, dir.path()};
  app.calc = testing::ExampleA();
  app.screen().SetMode(43);
  const Calculation before = app.calc;
  std::ofstream(dir.path() / "TOMPRENA.DRK", std::ios::binary) << "old report\r\n";
  con.Keys({kEnter});
  PrintReport(app);
  EXPECT_EQ(con.KeysLeft(), 0u);
  // The message stood on row 33 until the key; the form has its key bar back.
  EXPECT_EQ(app.calc.InputItems[Input::kLadenpreis].value,
            before.InputItems[Input::kLadenpreis].value);
  EXPECT_EQ(app.calc.ResultItems[Result::kUmsatz].value, before.ResultItems[Result::kUmsatz].value);
  EXPECT_EQ(con.Screen().RowText(32).substr(3, 10), "F1 = Hilfe");
  // Without the print the report and its Windows copy are still written.
  EXPECT_NE(testing::ReadBytes(dir.path() / "TOMPRENA.DRK"), "old report\r\n");
  EXPECT_TRUE(fs::exists(dir.path() / "TOMPRENA.TXT"));
  EXPECT_FALSE(fs::exists(dir.path() / "TOMPRENA.PDF"));
}

// The print of an earlier report does not stay beside the new one: it is kept apart.
TEST(ReportFontMissing, AnOldPrintIsKeptApart) {
  testing::TempDir dir;
  VirtualConsole con;
  App app{con, dir.path()};
  app.calc = testing::ExampleA();
  app.screen().SetMode(43);
  std::ofstream(dir.path() / "TOMPRENA.PDF", std::ios::binary) << "old print";
  EXPECT_THROW(PrintReport(app), ScriptExhausted);
  std::string row = "   TOMPRENA.PDF nicht geschrieben (Fehler-Nr. 53), alte hei\xE1t TOMPRALT.PDF";
  row.resize(80, ' ');
  EXPECT_EQ(con.Screen().RowBytes(33), row);
  EXPECT_FALSE(fs::exists(dir.path() / "TOMPRENA.PDF"));
  EXPECT_EQ(testing::ReadBytes(dir.path() / "TOMPRALT.PDF"), "old print");
}

TEST(ReportFontMissing, F8MessageNamesTheFailureNumber) {
  testing::TempDir dir;
  VirtualConsole con;
  App app{con, dir.path()};
  app.calc = testing::ExampleA();
  app.screen().SetMode(43);
  EXPECT_THROW(PrintReport(app), ScriptExhausted);
  std::string row = "   TOMPRENA.PDF nicht geschrieben (Fehler-Nr. 53)!";
  row.resize(80, ' ');
  EXPECT_EQ(con.Screen().RowBytes(33), row);
}

}  // namespace
}  // namespace zelvora
