/*
 * Looks up the report font before RenderPicture starts, so a missing font throws early, then draws
 * the graph inside the margin of its page.
 */
#include "pdf/graph_file.h"

#include "pdf/internal/graph_vector.h"
#include "pdf/internal/pdf_font.h"

namespace zelvora {

std::string RenderGraphFile(const GraphPicture& graph, PictureFormat format) {
  using Layout = GraphFileLayout;
  cairo_font_face_t* face = ReportFontFace();
  return RenderPicture(format, Layout::kWidth, Layout::kHeight, [&](cairo_t* cr) {
    cairo_set_font_face(cr, face);
    DrawGraphPicture(cr, graph, Layout::kMargin, Layout::kMargin, Layout::kScale);
  });
}

}  // namespace zelvora
