// The printed report as a PDF document: A4 portrait pages of 58 report lines in DejaVu Sans Mono,
// each with the title, the date and "Seite N von M", and after them, when there is one, a page
// with the graph drawn as vector graphics in the PC colours. Pure: returns the bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graph/graph_picture.h"

namespace zelvora {

struct ReportPdfContent {
  std::vector<std::string> lines;  // the report lines, code page 437
  std::string title;               // the TitleLine, code page 437
  std::string date;                // "TT.MM.JJJJ"
  std::optional<GraphPicture> graph;
};

// Where things lie on a page, in points (1/72 inch) from the top left corner.
struct ReportPdfLayout {
  static constexpr double kPageWidth = 595.276;   // A4: 210 mm
  static constexpr double kPageHeight = 841.890;  // A4: 297 mm
  static constexpr int kLinesPerPage = 58;
  static constexpr int kColumns = 77;
  static constexpr double kFontSize = 10;
  static constexpr double kLineHeight = 12;
  static constexpr double kCellWidth = 6.02;  // the advance of DejaVu Sans Mono at 10 points
  static constexpr double kLeft = (kPageWidth - kColumns * kCellWidth) / 2;
  static constexpr double kHeaderBaseline = 56;
  static constexpr double kFirstBaseline = 92;
  static constexpr double kFooterBaseline = 806;
  // The 640 × 480 graph page, as wide as the report lines, below the header.
  static constexpr double kGraphScale = kColumns * kCellWidth / 640;  // points a pixel
  static constexpr double kGraphLeft = kLeft;
  static constexpr double kGraphTop = 80;
};

// The date the page header shows right of the title: none when the title holds it already
// (the date stamp of the title edit).
std::string_view HeaderDate(std::string_view title, std::string_view date);

// The number of pages: the report lines 58 a page, and the graph page.
int ReportPdfPageCount(const ReportPdfContent& content);

// "Seite 3 von 6".
std::string PageNumberText(int page, int pages);

// The document. Throws a PlatformFailure when the font is missing or cairo fails.
std::string RenderReportPdf(const ReportPdfContent& content);

}  // namespace zelvora
