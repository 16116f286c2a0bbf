// The graph of F3 or F7 as a vector file, PDF or SVG: the graph page as the printed report draws
// it, alone on a page of its own size with a margin around it.
#pragma once

#include <string>

#include "graph/graph_picture.h"
#include "pdf/picture_surface.h"

namespace zelvora {

struct GraphFileLayout {
  static constexpr double kScale = 0.75;  // points a pixel of the 640 x 480 page
  static constexpr double kMargin = 24;   // points around it
  static constexpr double kWidth = 640 * kScale + 2 * kMargin;   // 528
  static constexpr double kHeight = 480 * kScale + 2 * kMargin;  // 408
};

// The bytes of the file (format kPdf or kSvg). Throws a PlatformFailure when the font is
// missing or cairo fails.
std::string RenderGraphFile(const GraphPicture& graph, PictureFormat format);

}  // namespace zelvora
