/*
 * Draws a grid as a heat map with labelled edges and a colour scale, and encodes the page as PNG.
 * DrawGridPage first finds the largest loss and gain, which set the bands both for HeatColour and
 * for the scale, so the two must divide them alike. The cells are painted before the boundary
 * lines and the frame, which would otherwise be covered. Shapes are placed in pixels, text in rows
 * and columns of 8 pixels counted from 1.
 */
#include "cli/internal/grid_png.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/cp437.h"
#include "cli/internal/item_names.h"
#include "cli/internal/table_columns.h"
#include "png/png_writer.h"

namespace zelvora {
namespace {

// Loss bands from the largest loss inwards, then 0, then gain bands outwards.
constexpr int kLossColours[] = {4, 12, 13};
constexpr int kZeroColour = 7;
constexpr int kGainColours[] = {11, 10, 2};
// Must equal the length of both colour arrays, which are indexed by band.
constexpr int kBands = 3;

constexpr int kCell = 8;  // pixels of a text cell
constexpr int kPlotLeft = 11 * kCell;
constexpr int kPlotTop = 5 * kCell;
// The plot ends at pixel 88 + 368 = 456, left of the scale, whose colours begin at (60 - 1) * 8 =
// 472.
constexpr int kPlotWidth = 368;
constexpr int kPlotHeight = 384;
constexpr int kLegendColumn = 60;  // text column of the scale's colours

// A value for the edges and the scale: whole numbers from 100 on, else two decimals at most.
std::string Label(double v) {
  char buffer[64];
  const int decimals = std::fabs(v) >= 100 ? 0 : 2;
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
  std::string text(buffer, written.ptr);
  if (decimals > 0) {
    // Turns "2.50" into "2.5" and "3.00" into "3". Without the test for decimals, "100" would
    // shrink to "1".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  // -0.001 is written as "-0.00" and has become "-0" by now.
  if (text == "-0") text = "0";
  return text;
}

void Fill(GraphicsPage& page, int x, int y, int w, int h, int colour) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) page.SetPixel(xx, yy, colour);
}

// Text whose middle is at pixel column x, on text row row.
void CentredText(GraphicsPage& page, int row, int x, const std::string& text, int colour) {
  // Three characters around pixel 100 start at (100 - 12) / 8 + 1 = column 12. The text must have
  // one byte a character, as size() stands for its width; a start left of the page moves to column
  // 1.
  const int col = std::max(1, (x - static_cast<int>(text.size()) * kCell / 2) / kCell + 1);
  page.Text(row, col, text, colour);
}

}  // namespace

// Splits losses and gains into equal bands, each by its own maximum. With a largest gain of 900,
// 450 has share 0.5 and band 1, colour 10; 900 itself would reach band 3 and is held at 2. The
// caller's maxima must cover v, so that the divisor is above 0 whenever it is used.
int HeatColour(double v, double largestLoss, double largestGain) {
  if (v == 0) return kZeroColour;
  const double share = v < 0 ? -v / largestLoss : v / largestGain;
  const int band = std::min(kBands - 1, static_cast<int>(share * kBands));
  return v < 0 ? kLossColours[kBands - 1 - band] : kGainColours[band];
}

void DrawGridPage(const Grid& grid, const std::string& title, GraphicsPage& page) {
  const GridRequest& r = grid.request;
  const int rows = static_cast<int>(r.rowValues.size());
  const int cols = static_cast<int>(r.colValues.size());
  // The plot fills its area; cell c spans x(c) to x(c + 1) - 1.
  const auto x = [&](int c) { return kPlotLeft + c * kPlotWidth / cols; };
  // Multiplying before dividing spreads the remainder without gaps: five rows in 384 pixels are
  // 76, 77, 77, 77 and 77 high. The grid needs at least one row and column.
  const auto y = [&](int row) { return kPlotTop + row * kPlotHeight / rows; };
  double largestLoss = 0, largestGain = 0;
  for (const double v : grid.cells) {
    largestLoss = std::max(largestLoss, -v);
    largestGain = std::max(largestGain, v);
  }
  page.Clear(0);
  const std::string result = ResultColumnNames()[static_cast<std::size_t>(r.result)];
  const std::string rowName = InputColumnNames()[static_cast<std::size_t>(r.rowInput)];
  const std::string colName = InputColumnNames()[static_cast<std::size_t>(r.colInput)];
  // Converted before the cut, so that 78 bytes are 78 characters and none is split; from column 2
  // the text ends at column 79 at the latest.
  page.Text(2, 2, Cp437(result + ": " + title).substr(0, 78), 15);
  page.Text(3, 2, Cp437("Zeilen: " + rowName + ", Spalten: " + colName).substr(0, 78), 7);

  for (int row = 0; row < rows; ++row) {
    for (int c = 0; c < cols; ++c) {
      const double v = grid.At(static_cast<std::size_t>(row), static_cast<std::size_t>(c));
      Fill(page, x(c), y(row), x(c + 1) - x(c), y(row + 1) - y(row),
           HeatColour(v, largestLoss, largestGain));
    }
  }
  // The break-even boundary: where a gain meets a loss or 0 to its left or above it.
  for (int row = 0; row < rows; ++row) {
    for (int c = 0; c < cols; ++c) {
      const auto at = [&](int gy, int gx) {
        return grid.At(static_cast<std::size_t>(gy), static_cast<std::size_t>(gx)) > 0;
      };
      // The gain may be on either side of the edge. Looking left and up from each cell visits
      // every inner edge once.
      if (c > 0 && at(row, c) != at(row, c - 1)) page.Line(x(c), y(row), x(c), y(row + 1) - 1, 15);
      if (row > 0 && at(row, c) != at(row - 1, c))
        page.Line(x(c), y(row), x(c + 1) - 1, y(row), 15);
    }
  }
  page.Rect(kPlotLeft - 1, kPlotTop - 1, x(cols), y(rows), 7);

  // Row values at the left, at least two text rows apart; column values below, apart by their
  // width.
  int lastRow = -2;
  for (int row = 0; row < rows; ++row) {
    const int textRow = (y(row) + y(row + 1)) / 2 / kCell + 1;
    // With 48 rows of 8 pixels, every second row gets its value: text rows 6, 8, 10 and so on.
    if (textRow < lastRow + 2) continue;
    const std::string text = Label(r.rowValues[static_cast<std::size_t>(row)]);
    // Right-aligned to end in column 9, two columns before the plot; a longer text starts at
    // column 1.
    page.Text(textRow, std::max(1, 10 - static_cast<int>(text.size())), text, 7);
    lastRow = textRow;
  }
  std::size_t widest = 1;
  for (const double v : r.colValues) widest = std::max(widest, Label(v).size());
  const int belowRow = y(rows) / kCell + 2;
  int lastRight = 0;
  for (int c = 0; c < cols; ++c) {
    const int middle = (x(c) + x(c + 1)) / 2;
    // The widest label stands for all of them, and a label closer than one character to the
    // previous one is left out.
    if (middle - static_cast<int>(widest) * kCell / 2 < lastRight + kCell) continue;
    CentredText(page, belowRow, middle, Label(r.colValues[static_cast<std::size_t>(c)]), 7);
    lastRight = middle + static_cast<int>(widest) * kCell / 2;
  }
  CentredText(page, belowRow + 2, (x(0) + x(cols)) / 2, Cp437(colName), 15);

  // The scale: each colour with the range it stands for.
  int row = 6;
  page.Text(row, kLegendColumn, "Skala", 15);
  row += 2;
  // Draws one line of the scale and moves row on by two, so the calls below fix the order from top
  // to bottom.
  const auto entry = [&](int colour, const std::string& text) {
    Fill(page, (kLegendColumn - 1) * kCell, (row - 1) * kCell, 2 * kCell, kCell, colour);
    page.Text(row, kLegendColumn + 3, text, 7);
    row += 2;
  };
  const auto range = [](double a, double b) { return Label(a) + " bis " + Label(b); };
  // From the largest gain down: a maximum of 900 gives "600 bis 900", "300 bis 600" and "0 bis
  // 300". Without a gain these lines are left out.
  for (int band = kBands - 1; band >= 0 && largestGain > 0; --band) {
    entry(kGainColours[band],
          range(largestGain * band / kBands, largestGain * (band + 1) / kBands));
  }
  entry(kZeroColour, "0");
  // Continues downwards from the smallest losses to the largest. Band 0 starts at -largestLoss *
  // 0, a negative zero, which Label shows as "0".
  for (int band = 0; band < kBands && largestLoss > 0; ++band) {
    entry(kLossColours[kBands - 1 - band],
          range(-largestLoss * band / kBands, -largestLoss * (band + 1) / kBands));
  }
  page.Line((kLegendColumn - 1) * kCell, (row - 1) * kCell + 3, (kLegendColumn + 1) * kCell,
            (row - 1) * kCell + 3, 15);
  page.Text(row, kLegendColumn + 3, "Gewinnschwelle", 7);
}

std::string GridPng(const Grid& grid, const std::string& title) {
  GraphicsPage page;
  DrawGridPage(grid, title, page);
  return EncodePng(page);
}

}  // namespace zelvora
