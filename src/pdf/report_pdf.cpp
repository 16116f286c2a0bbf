/*
 * Sets the report as rows of fixed-width cells on PDF pages and collects the file in a string.
 * RenderReportPdf counts the pages first, since each footer names the total, then draws header and
 * footer on each page and below the header either a block of report lines or, on the last page,
 * the graph. Page text stays in code page 437 until it is shown, so one byte is one column and
 * widths follow from byte counts. One context with one font setting serves the whole document.
 */
#include "pdf/report_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>
#include <string_view>

#include "base/cp437.h"
#include "base/program_end.h"
#include "pdf/internal/graph_vector.h"
#include "pdf/internal/pdf_font.h"

namespace zelvora {
namespace {

using L = ReportPdfLayout;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

[[noreturn]] void CairoFailed(cairo_status_t status) {
  throw PlatformFailure{FailureNumber::DeviceIoError, "making the PDF report",
                        cairo_status_to_string(status)};
}

cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The result points into text, which must outlive it; a text of blanks gives an empty view.
std::string_view TrimmedRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

void ShowReportText(cairo_t* cr, std::string_view cp437, double x, double baseline) {
  ShowCells(cr, cp437, x, baseline, L::kCellWidth, 0);
}

// The title on the left and the date on the right above a thin rule (no second date when the
// title holds it); the page number centred at the foot.
void DrawHeaderAndFooter(cairo_t* cr, const ReportPdfContent& content, int page, int pages) {
  const double right = L::kLeft + L::kColumns * L::kCellWidth;
  cairo_set_source_rgb(cr, 0, 0, 0);
  const std::string_view date = HeaderDate(content.title, content.date);
  // Two columns stay free between title and date: a date of 10 characters leaves 77 - 10 - 2 = 65
  // for the title, no date leaves 75. A longer title is cut.
  const std::size_t titleRoom = L::kColumns - date.size() - 2;
  ShowReportText(cr, std::string_view(content.title).substr(0, titleRoom), L::kLeft,
                 L::kHeaderBaseline);
  // Set flush right by counting cells back from the edge: 10 characters start 60.2 points before
  // it.
  ShowReportText(cr, date, right - static_cast<double>(date.size()) * L::kCellWidth,
                 L::kHeaderBaseline);
  cairo_set_line_width(cr, 0.5);
  cairo_move_to(cr, L::kLeft, L::kHeaderBaseline + 6);
  cairo_line_to(cr, right, L::kHeaderBaseline + 6);
  cairo_stroke(cr);
  // Converted first, so that size() counts cells: "Seite 3 von 6" is 13 cells, 78.26 points wide.
  const std::string number = Cp437(PageNumberText(page, pages));
  const double width = static_cast<double>(number.size()) * L::kCellWidth;
  ShowReportText(cr, number, (L::kPageWidth - width) / 2, L::kFooterBaseline);
}

void DrawReportLines(cairo_t* cr, const std::vector<std::string>& lines, std::size_t first) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (std::size_t i = 0; i < static_cast<std::size_t>(L::kLinesPerPage); ++i) {
    // The last page of lines may be short, and an empty report draws none.
    if (first + i >= lines.size()) break;
    ShowReportText(cr, lines[first + i], L::kLeft,
                   L::kFirstBaseline + static_cast<double>(i) * L::kLineHeight);
  }
}

}  // namespace

// The result is a view of date's own characters, so date must outlive it.
std::string_view HeaderDate(std::string_view title, std::string_view date) {
  return title.find(date) == std::string_view::npos ? date : std::string_view{};
}

// Rounds up to whole pages: 58 lines take one, 59 take (59 + 57) / 58 = 2. An empty report still
// gets one page with header and footer.
int ReportPdfPageCount(const ReportPdfContent& content) {
  const int lines = static_cast<int>(content.lines.size());
  const int reportPages = lines == 0 ? 1 : (lines + L::kLinesPerPage - 1) / L::kLinesPerPage;
  return reportPages + (content.graph ? 1 : 0);
}

std::string PageNumberText(int page, int pages) {
  return "Seite " + std::to_string(page) + " von " + std::to_string(pages);
}

std::string RenderReportPdf(const ReportPdfContent& content) {
  cairo_font_face_t* face = ReportFontFace();
  // Must outlive the surface, which writes into it until it is destroyed; hence the declaration
  // before it.
  std::string bytes;
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_pdf_surface_create_for_stream(AppendToString, &bytes, L::kPageWidth, L::kPageHeight));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    CairoFailed(cairo_surface_status(surface.get()));
  }
  // The metadata call takes terminated UTF-8, so the title is converted from code page 437 and
  // held in a string of its own.
  const std::string title = ToUtf8(TrimmedRight(content.title));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "ZELVORA");

  {
    // The block ends the context's life before the surface is finished below.
    std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    // These settings carry over from page to page. The graph comes last, so no report text depends
    // on the font it leaves behind.
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, L::kFontSize);
    const int pages = ReportPdfPageCount(content);
    const int reportPages = pages - (content.graph ? 1 : 0);
    for (int page = 1; page <= pages; ++page) {
      DrawHeaderAndFooter(cr, content, page, pages);
      if (page <= reportPages) {
        DrawReportLines(cr, content.lines, static_cast<std::size_t>(page - 1) * L::kLinesPerPage);
      } else {
        DrawGraphPicture(cr, *content.graph, L::kGraphLeft, L::kGraphTop, L::kGraphScale);
      }
      cairo_show_page(cr);
    }
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) CairoFailed(cairo_status(cr));
  }
  // Writes out the remainder of the PDF. Errors in doing so show up in the surface status, so it
  // is checked once more before the bytes are returned.
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    CairoFailed(cairo_surface_status(surface.get()));
  }
  return bytes;
}

}  // namespace zelvora
