// TOMPRENA.PDF as a reader sees it: A4 pages, the report lines page by page with the title, the
// date and the page numbers, and the graph page of the kind the data check allows.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>

#include "base/cp437.h"
#include "pdf/internal/pdf_font.h"
#include "pdf/pdf_fixture.h"
#include "pdf/report_pdf_file.h"
#include "report/report_build.h"
#include "report/report_fixture.h"
#include "support/temp_dir.h"

namespace zelvora {
namespace {

using testing::NonBlank;
using testing::Words;

namespace fs = std::filesystem;
using testing::Output;
using testing::Quoted;

const LocalTime kNow{2026, 12, 22, 10, 30, 0};

TEST(ReportPdf, A4PagesForTheReportAndOneForTheGraphTheDataCheckAllows) {
  struct Case {
    const char* name;
    Calculation calc;
    int pages;
    const char* caption;  // on the last page, or nullptr for no graph page
  };
  const auto titled = [](Calculation calc) {
    calc.TitleLine = testing::Padded("Grafik für Bücher", kTitleWidth);
    return calc;
  };
  // Results that the form shows as 0 (R16 and R18 clamped) leave no data for the price graph, as
  // F7 says, although the unclamped values would let one be drawn: the print has the other.
  Calculation tiny = NewCalculation();
  tiny.InputItems[Input::kLadenpreis].value = 20;            // Ladenpreis
  tiny.InputItems[Input::kVerkaufsauflage].value = .000001;  // Verkaufsauflage
  tiny.InputItems[Input::kRabattsatz].value = 40;            // Rabattsatz
  tiny.InputItems[Input::kFixeHerstellkosten].value = 5000;  // Fixe Herstellkosten
  tiny.InputItems[Input::kMehrwertsteuersatz].value = 7;     // Mehrwertsteuersatz
  tiny.InputItems[Input::kGewinnsatzNp].value = 10;          // Gewinnsatz/Np
  const Case cases[] = {
      {"both graph kinds lacking", testing::ExampleA(), 5, nullptr},
      {"results clamped as on the form", titled(tiny), 6,
       "Auflagen-Grafik (X-Achse = Auflagen, Y-Achse = Gesamtumsatz/Gesamtkosten)"},
      {"both available", titled(testing::WithBothGraphs()), 6,
       "Ladenpreis-Grafik (X-Achse = Preise, Y-Achse = Gesamtumsatz/Gesamtkosten)"},
      {"price graph lacking", titled(testing::WithQuantityGraphOnly()), 6,
       "Auflagen-Grafik (X-Achse = Auflagen, Y-Achse = Gesamtumsatz/Gesamtkosten)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    WriteReportPdf(dir.path(), c.calc, kNow);
    const fs::path pdf = dir.path() / "TOMPRENA.PDF";
    const std::string info = Output("pdfinfo -f 1 -l 99 " + Quoted(pdf));
    EXPECT_EQ(testing::InfoField(info, "Pages"), std::to_string(c.pages));
    for (int page = 1; page <= c.pages; ++page) {
      char field[32];
      std::snprintf(field, sizeof field, "Page %4d size", page);
      EXPECT_EQ(testing::InfoField(info, field), "595.276 x 841.89 pts (A4)") << page;
    }
    const std::string last =
        Words(Output("pdftotext -layout -f " + std::to_string(c.pages) + " -l " +
                     std::to_string(c.pages) + " " + Quoted(pdf) + " -"));
    if (c.caption != nullptr) {
      // The header, then the title row of the graph itself.
      EXPECT_EQ(last.rfind("Grafik für Bücher 22.12.2026 Grafik für Bücher ", 0), 0u) << last;
      EXPECT_NE(last.find(c.caption), std::string::npos) << last;
      EXPECT_NE(last.find("Seite 6 von 6"), std::string::npos) << last;
    } else {
      EXPECT_EQ(last.find("Grafik"), std::string::npos) << last;
    }
    // Only the file itself is left in the folder, no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  }
}

TEST(ReportPdf, TheHeaderShowsTheDateOnceWhenTheTitleHoldsItsStamp) {
  struct Case {
    const char* name;
    std::string title;
    const char* header;  // the words of every page's first line
  };
  const std::string plain = testing::Padded("Märchen für Große; \"Öl\" & Übel", kTitleWidth);
  std::string stamped = plain;
  stamped.replace(54, 10, "22.12.2026");  // the title edit's stamp, positions 55 to 64
  std::string older = plain;
  older.replace(54, 10, "01.10.2026");
  const Case cases[] = {
      {"no stamp", plain, "Märchen für Große; \"Öl\" & Übel 22.12.2026"},
      {"stamped today", stamped, "Märchen für Große; \"Öl\" & Übel 22.12.2026"},
      {"stamped before", older, "Märchen für Große; \"Öl\" & Übel 01.10.2026 22.12.2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calculation calc = testing::WithBothGraphs();
    calc.TitleLine = c.title;
    testing::TempDir dir;
    WriteReportPdf(dir.path(), calc, kNow);
    const fs::path pdf = dir.path() / "TOMPRENA.PDF";
    for (int page : {1, 6}) {
      const std::vector<std::string> lines = NonBlank(testing::PageText(pdf, page));
      ASSERT_FALSE(lines.empty()) << page;
      EXPECT_EQ(Words(lines[0]), c.header) << page;
    }
  }
}

TEST(ReportPdf, TheFontHasAGlyphForEveryCodePage437Character) {
  const std::string file = ReportFontFile();
  ASSERT_FALSE(file.empty());
  EXPECT_NE(file.find("DejaVuSansMono"), std::string::npos) << file;
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face face = nullptr;
  ASSERT_EQ(FT_New_Face(library, file.c_str(), 0, &face), 0);
  for (int b = 0; b < 256; ++b) {
    EXPECT_NE(FT_Get_Char_Index(face, Cp437ToUnicode(static_cast<unsigned char>(b))), 0u)
        << "byte " << b;
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

TEST(ReportPdf, EveryCodePage437CharacterComesBackAsText) {
  // Every byte but the blanks (0, 32 and 255 show as blanks), 32 to a line.
  ReportPdfContent content;
  content.title = Cp437("Zeichensatz");
  content.date = "01.02.2027";
  std::string all;
  for (int b = 1; b < 255; ++b) {
    if (b != 32) all += static_cast<char>(b);
  }
  for (std::size_t at = 0; at < all.size(); at += 32) content.lines.push_back(all.substr(at, 32));
  testing::TempDir dir;
  const fs::path pdf = dir.path() / "glyphs.pdf";
  std::ofstream(pdf, std::ios::binary) << RenderReportPdf(content);
  const std::vector<std::string> text = NonBlank(testing::PageText(pdf, 1));
  ASSERT_EQ(text.size(), content.lines.size() + 2);
  for (std::size_t i = 0; i < content.lines.size(); ++i) {
    EXPECT_EQ(text[i + 1], std::string(11, ' ') + ToUtf8(content.lines[i])) << "line " << i;
  }
}

}  // namespace
}  // namespace zelvora
