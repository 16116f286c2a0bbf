// F8 prints the report: pdftotext of each page of TOMPRENA.PDF gives its 58 lines of
// TOMPRENA.DRK, umlauts and box characters included, below the title and the date and above the
// page number.
#include <gtest/gtest.h>

#include <sstream>

#include "base/cp437.h"
#include "console/virtual_console.h"
#include "pdf/pdf_fixture.h"
#include "report/report_fixture.h"
#include "report/screens/print_report.h"
#include "support/temp_dir.h"

namespace zelvora {
namespace {

using testing::NonBlank;
using testing::TrimRight;
using testing::Words;

TEST(PrintReportPdf, F8PrintsTheReportLinesFiftyEightAPageWithTitleDateAndPageNumber) {
  Calculation calc = testing::EdgeCalculation();
  calc.TitleLine = testing::Padded("Übermaß ╔═╗ │Öl│ ░▒▓ für Bücher", kTitleWidth);
  testing::TempDir dir;
  VirtualConsole con;
  App app{con, dir.path()};
  app.calc = calc;
  app.screen().SetMode(43);
  con.Keys({kEnter});
  PrintReport(app);
  const std::vector<std::string> drk =
      testing::CrLfLines(testing::ReadBytes(dir.path() / "TOMPRENA.DRK"));
  ASSERT_EQ(drk.size(), 290u);

  // The header: the title on the left, the date at the right end of the report's width.
  std::string header = TrimRight(calc.TitleLine);
  header.resize(67, ' ');
  header += "22.12.2026";
  // The report lines start in their fourth column 14 columns from the paper's edge.
  const std::string margin(11, ' ');
  for (int page = 1; page <= 5; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::vector<std::string> text =
        NonBlank(testing::PageText(dir.path() / "TOMPRENA.PDF", page));
    ASSERT_EQ(text.size(), 60u);
    EXPECT_EQ(text[0], margin + ToUtf8(header));
    for (int i = 0; i < 58; ++i) {
      const std::string& line = drk[static_cast<std::size_t>((page - 1) * 58 + i)];
      EXPECT_EQ(text[static_cast<std::size_t>(i + 1)], margin + ToUtf8(TrimRight(line)))
          << "report line " << (page - 1) * 58 + i + 1;
    }
    EXPECT_EQ(Words(text[59]), "Seite " + std::to_string(page) + " von 5");
  }
}

}  // namespace
}  // namespace zelvora
