// The grid as a picture for a presentation: the heat map's content from the grid, with the
// names and units of its inputs and result.
#pragma once

#include <string>

#include "cli/internal/grid.h"
#include "pdf/heat_map_picture.h"

namespace zelvora {

// file is the name in the title (UTF-8).
HeatMapContent HeatMapOf(const Grid& grid, const std::string& file);

}  // namespace zelvora
