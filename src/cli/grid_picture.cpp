/*
 * Fills a heat map's content from a computed grid: names, unit and axis titles come from the
 * request's indices, while the values are copied.
 */
#include "cli/internal/grid_picture.h"

#include "cli/internal/item_names.h"
#include "cli/internal/item_units.h"

namespace zelvora {

HeatMapContent HeatMapOf(const Grid& grid, const std::string& file) {
  const GridRequest& r = grid.request;
  HeatMapContent map;
  map.result = ResultPictureName(r.result);
  map.unit = ResultUnit(r.result);
  map.title = file + " – " + map.result + " nach " +
              InputColumnNames()[static_cast<std::size_t>(r.rowInput)] + " und " +
              InputColumnNames()[static_cast<std::size_t>(r.colInput)];
  map.rowTitle = InputTitle(r.rowInput);
  map.colTitle = InputTitle(r.colInput);
  map.rowValues = r.rowValues;
  map.colValues = r.colValues;
  // Stays row after row, matching rowValues and colValues.
  map.cells = grid.cells;
  return map;
}

}  // namespace zelvora
