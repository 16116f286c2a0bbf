// Drawing the graph page as vector graphics with cairo, shared by the printed report and the
// graph files: code page 437 texts cell by cell and the graph in the PC colours on paper.
#pragma once

#include <cairo.h>

#include <string_view>

#include "graph/graph_picture.h"

namespace zelvora {

// Code page 437 text in the current font with character i in cell i from x on the baseline y:
// every character keeps its column, whatever the font's own advance. The text goes in as
// Unicode with one cluster a character, so that it can be copied and searched in the PDF.
// Trailing blanks are left out. Throws a PlatformFailure when cairo fails.
void ShowCells(cairo_t* cr, std::string_view cp437, double x, double y, double cell, double inset);

// The 640 x 480 graph page with its top left corner at (left, top), scale points a pixel, in
// the report font (set by the caller) at the size of the page's cells.
void DrawGraphPicture(cairo_t* cr, const GraphPicture& g, double left, double top, double scale);

}  // namespace zelvora
