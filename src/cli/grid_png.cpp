#include "cli/grid_png.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/cp437.h"
#include "cli/item_names.h"
#include "cli/table_columns.h"
#include "console/png_writer.h"

namespace zelvora {
namespace {

// Loss bands from the largest loss inwards, then 0, then gain bands outwards.
constexpr int kLossColours[] = {4, 12, 13};
constexpr int kZeroColour = 7;
constexpr int kGainColours[] = {11, 10, 2};
constexpr int kBands = 3;

constexpr int kCell = 8;  // pixels of a text cell
constexpr int kPlotLeft = 11 * kCell;
constexpr int kPlotTop = 4 * kCell;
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
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

void Fill(GraphicsPage& page, int x, int y, int w, int h, int colour) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) page.SetPixel(xx, yy, colour);
}

// Text whose middle is at pixel column x, on text row row.
void CentredText(GraphicsPage& page, int row, int x, const std::string& text, int colour) {
  const int col = std::max(1, (x - static_cast<int>(text.size()) * kCell / 2) / kCell + 1);
  page.Text(row, col, text, colour);
}

}  // namespace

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
  const int cw = std::max(1, kPlotWidth / cols);
  const int ch = std::max(1, kPlotHeight / rows);
  double largestLoss = 0, largestGain = 0;
  for (const double v : grid.cells) {
    largestLoss = std::max(largestLoss, -v);
    largestGain = std::max(largestGain, v);
  }
  page.Clear(0);
  const std::string result = ResultColumnNames()[static_cast<std::size_t>(r.result)];
  const std::string rowName = InputColumnNames()[static_cast<std::size_t>(r.rowInput)];
  const std::string colName = InputColumnNames()[static_cast<std::size_t>(r.colInput)];
  page.Text(1, 2, Cp437(result + ": " + title).substr(0, 78), 15);
  page.Text(2, 2, Cp437("Zeilen: " + rowName + ", Spalten: " + colName).substr(0, 78), 7);

  for (int row = 0; row < rows; ++row) {
    for (int c = 0; c < cols; ++c) {
      const double v = grid.At(static_cast<std::size_t>(row), static_cast<std::size_t>(c));
      Fill(page, kPlotLeft + c * cw, kPlotTop + row * ch, cw, ch,
           HeatColour(v, largestLoss, largestGain));
    }
  }
  // The break-even boundary: where a gain meets a loss or 0 to its left or above it.
  for (int row = 0; row < rows; ++row) {
    for (int c = 0; c < cols; ++c) {
      const auto at = [&](int y, int x) {
        return grid.At(static_cast<std::size_t>(y), static_cast<std::size_t>(x)) > 0;
      };
      const int x = kPlotLeft + c * cw, y = kPlotTop + row * ch;
      if (c > 0 && at(row, c) != at(row, c - 1)) page.Line(x, y, x, y + ch - 1, 15);
      if (row > 0 && at(row, c) != at(row - 1, c)) page.Line(x, y, x + cw - 1, y, 15);
    }
  }
  page.Rect(kPlotLeft - 1, kPlotTop - 1, kPlotLeft + cols * cw, kPlotTop + rows * ch, 7);

  // Row values at the left, at least two text rows apart; column values below, apart by their
  // width.
  const int rowStep = std::max(1, (2 * kCell + ch - 1) / ch);
  for (int row = 0; row < rows; row += rowStep) {
    const int y = kPlotTop + row * ch + ch / 2;
    const std::string text = Label(r.rowValues[static_cast<std::size_t>(row)]);
    page.Text(y / kCell + 1, std::max(1, 10 - static_cast<int>(text.size())), text, 7);
  }
  std::size_t widest = 1;
  for (const double v : r.colValues) widest = std::max(widest, Label(v).size());
  const int colStep = std::max(1, static_cast<int>((widest + 1) * kCell + cw - 1) / cw);
  const int belowRow = (kPlotTop + rows * ch) / kCell + 2;
  for (int c = 0; c < cols; c += colStep) {
    CentredText(page, belowRow, kPlotLeft + c * cw + cw / 2,
                Label(r.colValues[static_cast<std::size_t>(c)]), 7);
  }
  CentredText(page, belowRow + 2, kPlotLeft + cols * cw / 2, Cp437(colName), 15);

  // The scale: each colour with the range it stands for.
  int row = 6;
  page.Text(row, kLegendColumn, "Skala", 15);
  row += 2;
  const auto entry = [&](int colour, const std::string& text) {
    Fill(page, (kLegendColumn - 1) * kCell, (row - 1) * kCell, 2 * kCell, kCell, colour);
    page.Text(row, kLegendColumn + 3, text, 7);
    row += 2;
  };
  const auto range = [](double a, double b) { return Label(a) + " bis " + Label(b); };
  for (int band = kBands - 1; band >= 0 && largestGain > 0; --band) {
    entry(kGainColours[band],
          range(largestGain * band / kBands, largestGain * (band + 1) / kBands));
  }
  entry(kZeroColour, "0");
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
