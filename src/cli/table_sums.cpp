/*
 * Adds up the columns of the calculations and makes the cells of the sum row. Add hands each value
 * to its DecimalSum as text, either the picture or the shortest number, so the total is built from
 * the written figures and not from the doubles. The pictures flag steers both adding and writing,
 * so it has to stay the same from the first Add to Cells.
 */
#include "cli/internal/table_sums.h"

#include "calc/pictures.h"
#include "cli/internal/table_columns.h"

namespace zelvora {

// Add and Cells both ask here, so a column left out is neither summed nor shown with a total.
bool InputAddsUp(int i) {
  // Copies and the fixed amounts.
  constexpr int kAdding[] = {
      Input::kVerkaufsauflage,    Input::kFreiexemplare,    Input::kFesterWerbeetat,
      Input::kFixeHerstellkosten, Input::kHonorarpauschale, Input::kHonorargarantieAnr,
      Input::kSonstigeKosten,     Input::kSonstigeErloese,  Input::kDeckungsbeitrag};
  for (const int a : kAdding) {
    if (a == i) return true;
  }
  return false;
}

bool ResultAddsUp(int i) {
  // Revenue to contribution margin, overhead, profit, investment, royalties, print run.
  return (i >= Result::kUmsatz && i <= Result::kDeckungsbeitrag) || i == Result::kGemeinkosten ||
         i == Result::kGewinn || i == Result::kInvestitionskosten || i == Result::kAbsatzhonAnr ||
         i == Result::kDruckauflage;
}

void ColumnSums::Add(const Calculation& calc) {
  std::string text;
  for (int i = 0; i < kInputCount; ++i) {
    if (!InputAddsUp(i)) continue;
    const double v = calc.InputItems[i].value;
    text.clear();
    if (pictures) {
      text = InputPicture(v);
    } else {
      AppendShortestNumber(text, v);
    }
    inputs[static_cast<std::size_t>(i)].Add(text);
  }
  for (int i = 0; i < kResultCount; ++i) {
    if (!ResultAddsUp(i)) continue;
    const double v = calc.ResultItems[i].value;
    text.clear();
    if (pictures) {
      text = ResultPicture(v);
    } else {
      AppendShortestNumber(text, v);
    }
    results[static_cast<std::size_t>(i)].Add(text);
  }
}

std::string ColumnSums::InputText(int i, char decimalPoint) const {
  const DecimalSum& sum = inputs[static_cast<std::size_t>(i)];
  // With pictures the point is fixed and decimalPoint has no effect.
  return pictures ? sum.Text('.', 2) : sum.Text(decimalPoint);
}

std::string ColumnSums::ResultText(int i, char decimalPoint) const {
  const DecimalSum& sum = results[static_cast<std::size_t>(i)];
  return pictures ? sum.Text('.', 3, ',') : sum.Text(decimalPoint);
}

std::vector<std::string> ColumnSums::Cells(char decimalPoint, int detailColumns) const {
  // The word stands in the first column and the second stays blank. Columns without a total get an
  // empty cell, so that the sums stand under their own columns.
  std::vector<std::string> cells{"Summe", ""};
  for (int i = 0; i < kInputCount; ++i) {
    cells.push_back(InputAddsUp(i) ? InputText(i, decimalPoint) : "");
  }
  for (int i = 0; i < kResultCount; ++i) {
    cells.push_back(ResultAddsUp(i) ? ResultText(i, decimalPoint) : "");
  }
  cells.resize(cells.size() + static_cast<std::size_t>(detailColumns));
  return cells;
}

}  // namespace zelvora
