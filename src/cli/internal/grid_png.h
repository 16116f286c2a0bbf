// The grid as a heat map on the graphics page: one rectangle a cell in the 16 PC colours (losses
// in reds, gains in greens, 0 grey), a white line along the break-even boundary, the row and
// column values along the edges and the colour scale with its texts in the graphs' 8 × 8 font.
#pragma once

#include <string>

#include "cli/internal/grid.h"
#include "console/graphics_page.h"

namespace zelvora {

// The page of the heat map. title is UTF-8 (the file's name).
void DrawGridPage(const Grid& grid, const std::string& title, GraphicsPage& page);

// The PNG bytes of that page.
std::string GridPng(const Grid& grid, const std::string& title);

// The PC colour of a cell: bands by the share of the largest loss or gain of the grid.
int HeatColour(double v, double largestLoss, double largestGain);

}  // namespace zelvora
