/*
 * Writes a computed grid as aligned text, as CSV or TSV, or as JSON. FormatGrid chooses the form,
 * and all three read the same flat list of cells, which holds row after row with one cell for each
 * column value. The aligned text rounds to two decimals and marks the first profitable column of
 * each row; the other forms keep the shortest full number and carry no marks.
 */
#include "cli/internal/grid_format.h"

#include <nlohmann/json.hpp>

#include "cli/internal/display_text.h"
#include "cli/internal/item_names.h"
#include "cli/internal/table_columns.h"

namespace zelvora {
namespace {

const std::string& RowName(const Grid& grid) {
  return InputColumnNames()[static_cast<std::size_t>(grid.request.rowInput)];
}
const std::string& ColName(const Grid& grid) {
  return InputColumnNames()[static_cast<std::size_t>(grid.request.colInput)];
}
const std::string& ResultName(const Grid& grid) {
  return ResultColumnNames()[static_cast<std::size_t>(grid.request.result)];
}

std::string Corner(const Grid& grid) {
  return RowName(grid) + " \\ " + ColName(grid);
}

// Works in two passes: all texts are made first to find the column widths, then the lines are put
// together from them.
std::string Aligned(const Grid& grid, bool colours) {
  const GridRequest& r = grid.request;
  const std::size_t cols = r.colValues.size();
  std::vector<std::string> rowHeads;
  std::size_t headWidth = DisplayWidth(Corner(grid));
  for (const double v : r.rowValues) {
    rowHeads.push_back(ShortestNumber(v));
    headWidth = std::max(headWidth, rowHeads.back().size());
  }
  std::vector<std::string> texts;
  std::vector<std::size_t> widths(cols, 0);
  for (std::size_t c = 0; c < cols; ++c) widths[c] = ShortestNumber(r.colValues[c]).size();
  for (std::size_t i = 0; i < grid.cells.size(); ++i) {
    texts.push_back(TwoDecimalText(grid.cells[i]));
    // The remainder gives the column: with 4 columns, cell 6 is in row 1, column 2.
    widths[i % cols] = std::max(widths[i % cols], texts.back().size());
  }
  std::string out = ResultName(grid) + "\n" + Corner(grid) +
                    std::string(headWidth - DisplayWidth(Corner(grid)), ' ');
  for (std::size_t c = 0; c < cols; ++c) {
    // The blank behind each heading stands over the place of the "*" in the rows.
    out += "  " + PaddedLeft(ShortestNumber(r.colValues[c]), widths[c]) + " ";
  }
  out.erase(out.find_last_not_of(' ') + 1);
  out += "\n";
  for (std::size_t row = 0; row < r.rowValues.size(); ++row) {
    std::string line = PaddedLeft(rowHeads[row], headWidth);
    // Equals cols when no cell of the row is above 0, and then marks nothing.
    const std::size_t first = FirstProfitableColumn(grid, row);
    for (std::size_t c = 0; c < cols; ++c) {
      const double v = grid.At(row, c);
      const std::string& text = texts[row * cols + c];
      line += "  ";
      if (!colours) {
        line += PaddedLeft(text, widths[c]) + (c == first ? "*" : " ");
        continue;
      }
      // The sign of the unrounded value decides, so 0.001 is green though it reads 0.00.
      const char* colour = v < 0 ? "\x1b[31m" : v > 0 ? "\x1b[32m" : "";
      // The padding is added outside the escape sequences, which take no room on the screen but
      // would count as characters in PaddedLeft. The reset is written only after a sequence was
      // opened.
      line += std::string(widths[c] - text.size(), ' ') + colour + (c == first ? "\x1b[1m" : "") +
              text + (*colour || c == first ? "\x1b[0m" : "") + " ";
    }
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

std::string Separated(const Grid& grid, const TableOptions& options) {
  const auto [separator, point, lineEnd, start] = DelimitedFormOf(options);
  std::string out(start);
  // Only the corner goes through DelimitedField, being the one field here made of names instead of
  // a number.
  out += DelimitedField(Corner(grid), separator);
  for (const double v : grid.request.colValues) out += separator + ShortestNumber(v, point);
  out += lineEnd;
  const std::size_t cols = grid.request.colValues.size();
  for (std::size_t row = 0; row < grid.request.rowValues.size(); ++row) {
    out += ShortestNumber(grid.request.rowValues[row], point);
    for (std::size_t c = 0; c < cols; ++c)
      out += separator + ShortestNumber(grid.At(row, c), point);
    out += lineEnd;
  }
  return out;
}

// Takes a pointer and a count, so that one row can be written straight from the flat list of
// cells.
std::string JsonNumbers(const double* values, std::size_t n) {
  std::string out = "[";
  for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + ShortestNumber(values[i]);
  return out + "]";
}

// Put together by hand, so that each row of values has its own line. The JSON library only quotes
// the strings; its dump throws on invalid UTF-8, so file must be a converted name such as
// DisplayFileName returns.
std::string GridJson(const Grid& grid, const std::string& file) {
  const auto text = [](const std::string& s) { return nlohmann::json(s).dump(); };
  const GridRequest& r = grid.request;
  std::string out = "{\"Datei\":" + text(file) + ",\"Ergebnis\":" + text(ResultName(grid)) +
                    ",\"Zeilen\":" + text(RowName(grid)) +
                    ",\"Zeilenwerte\":" + JsonNumbers(r.rowValues.data(), r.rowValues.size()) +
                    ",\"Spalten\":" + text(ColName(grid)) +
                    ",\"Spaltenwerte\":" + JsonNumbers(r.colValues.data(), r.colValues.size()) +
                    ",\"Werte\":[";
  const std::size_t cols = r.colValues.size();
  for (std::size_t row = 0; row < r.rowValues.size(); ++row) {
    out += (row ? ",\n" : "\n") + JsonNumbers(grid.cells.data() + row * cols, cols);
  }
  return out + "\n]}\n";
}

}  // namespace

// Profitable means above 0, not 0 itself: the cells -5, 0, 3 give 2.
std::size_t FirstProfitableColumn(const Grid& grid, std::size_t row) {
  const std::size_t cols = grid.request.colValues.size();
  for (std::size_t c = 0; c < cols; ++c) {
    if (grid.At(row, c) > 0) return c;
  }
  return cols;
}

std::string FormatGrid(const Grid& grid, const GridTextOptions& options) {
  switch (options.table.format) {
    case TableFormat::kText: return Aligned(grid, options.colours);
    case TableFormat::kJson: return GridJson(grid, options.file);
    case TableFormat::kCsv:
    case TableFormat::kTsv: break;
  }
  // CSV and TSV differ only in what DelimitedFormOf makes of the options.
  return Separated(grid, options.table);
}

}  // namespace zelvora
