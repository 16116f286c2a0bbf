#include "pdf/internal/graph_vector.h"

#include <cmath>
#include <string>

#include "base/cp437.h"
#include "base/program_end.h"
#include "pdf/internal/paper_colours.h"

namespace zelvora {
namespace {

constexpr double kGraphFontSize = 11;  // in pixels of the graph page: capitals fill a cell
constexpr double kGraphCell = 8;
constexpr double kGraphBaseline = 7.5;  // from the top of a text cell

[[noreturn]] void GraphCairoFailed(cairo_status_t status) {
  throw PlatformFailure{FailureNumber::DeviceIoError, "drawing the graph",
                        cairo_status_to_string(status)};
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// A PC colour as printed on white paper.
void SetPcColour(cairo_t* cr, int colour) {
  const Rgb c = PaperColour(colour);
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

}  // namespace

void ShowCells(cairo_t* cr, std::string_view cp437, double x, double y, double cell, double inset) {
  const std::string utf8 = ToUtf8(WithoutTrailingBlanks(cp437));
  if (utf8.empty()) return;
  cairo_glyph_t* glyphs = nullptr;
  int glyphCount = 0;
  cairo_text_cluster_t* clusters = nullptr;
  int clusterCount = 0;
  cairo_text_cluster_flags_t flags{};
  const cairo_status_t status = cairo_scaled_font_text_to_glyphs(
      cairo_get_scaled_font(cr), x, y, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
      &glyphCount, &clusters, &clusterCount, &flags);
  if (status != CAIRO_STATUS_SUCCESS) GraphCairoFailed(status);
  // A cluster is one character and its glyphs; the glyphs of character i go to cell i.
  int glyph = 0;
  for (int i = 0; i < clusterCount; ++i) {
    for (int g = 0; g < clusters[i].num_glyphs && glyph < glyphCount; ++g, ++glyph) {
      glyphs[glyph].x = x + i * cell + inset;
      glyphs[glyph].y = y;
    }
  }
  cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyphCount,
                         clusters, clusterCount, flags);
  cairo_glyph_free(glyphs);
  cairo_text_cluster_free(clusters);
}

namespace {

// A dotted line sets every second pixel from the first: dashes one pixel long along the line,
// from half a pixel before its first point to half a pixel after its last.
void StrokeDotted(cairo_t* cr, const GraphPicture::Line& line) {
  const double dx = line.b.x - line.a.x, dy = line.b.y - line.a.y;
  const double length = std::hypot(dx, dy);
  const double ux = length > 0 ? dx / length : 0, uy = length > 0 ? dy / length : 1;
  const double dash[] = {1.0, 1.0};
  cairo_set_dash(cr, dash, 2, line.dashOffset);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(cr, line.a.x + 0.5 - ux / 2, line.a.y + 0.5 - uy / 2);
  cairo_line_to(cr, line.b.x + 0.5 + ux / 2, line.b.y + 0.5 + uy / 2);
  SetPcColour(cr, line.colour);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

}  // namespace

// The graph page in pixel units: pixel (x, y) covers the unit square from (x, y), so a line
// through pixel centres runs half a pixel in; square caps make a line cover its end pixels. The
// page's black is the paper: nothing is printed for it but the cells behind the texts.
void DrawGraphPicture(cairo_t* cr, const GraphPicture& g, double left, double top, double scale) {
  cairo_save(cr);
  cairo_translate(cr, left, top);
  cairo_scale(cr, scale, scale);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, GraphicsPage::kWidth, GraphicsPage::kHeight);
  cairo_clip(cr);

  cairo_set_line_width(cr, 1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  for (const GraphPicture::Rect& r : g.rects) {
    cairo_rectangle(cr, r.x1 + 0.5, r.y1 + 0.5, r.x2 - r.x1, r.y2 - r.y1);
    SetPcColour(cr, r.colour);
    cairo_stroke(cr);
  }

  // The hatching, one path a colour.
  for (int colour = 0; colour < 16; ++colour) {
    bool any = false;
    for (const GraphPicture::Run& run : g.runs) {
      if (run.colour != colour) continue;
      cairo_rectangle(cr, run.x, run.y1, 1, run.y2 - run.y1 + 1);
      any = true;
    }
    if (!any) continue;
    SetPcColour(cr, colour);
    cairo_fill(cr);
  }

  for (const GraphPicture::Line& line : g.lines) {
    if (line.dotted) {
      StrokeDotted(cr, line);
      continue;
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_move_to(cr, line.a.x + 0.5, line.a.y + 0.5);
    cairo_line_to(cr, line.b.x + 0.5, line.b.y + 0.5);
    SetPcColour(cr, line.colour);
    cairo_stroke(cr);
  }

  // Texts last and unclipped, for accents and descenders reach past the page's first and last
  // rows: first every text's cells in the page's black, then all glyphs, so that no cell covers
  // a glyph of the row above or below.
  cairo_restore(cr);
  cairo_set_font_size(cr, kGraphFontSize);
  cairo_font_extents_t font{};
  cairo_text_extents_t m{};
  cairo_font_extents(cr, &font);
  cairo_text_extents(cr, "M", &m);
  const double inset = (kGraphCell - m.x_advance) / 2;
  for (const GraphPicture::Text& t : g.texts) {
    const double x = kGraphCell * (t.col - 1), y = kGraphCell * (t.row - 1);
    cairo_rectangle(cr, x, y, kGraphCell * static_cast<double>(t.cp437.size()), kGraphCell);
  }
  SetPcColour(cr, 0);
  cairo_fill(cr);
  for (const GraphPicture::Text& t : g.texts) {
    const double x = kGraphCell * (t.col - 1), y = kGraphCell * (t.row - 1);
    SetPcColour(cr, t.colour);
    ShowCells(cr, t.cp437, x, y + kGraphBaseline, kGraphCell, inset);
  }
  cairo_restore(cr);
}

}  // namespace zelvora
