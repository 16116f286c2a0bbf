#include "cli/internal/grid.h"

#include "calc/engine.h"
#include "calc/pictures.h"
#include "cli/internal/item_names.h"

namespace zelvora {
namespace {

constexpr int kFirstThreshold = 16;

// The inputs that SumDetailItems writes, with the first of their five detail items.
struct FoldedInput {
  int input;
  int firstDetail;
};
constexpr FoldedInput kFoldedInputs[] = {{6, 1}, {7, 6}, {18, 11}, {19, 16}};

std::string FoldProblem(const Calculation& calc, int input) {
  for (const FoldedInput& f : kFoldedInputs) {
    if (f.input != input) continue;
    double sum = 0;
    for (int k = f.firstDetail; k < f.firstDetail + 5; ++k) sum += calc.DetailItems[k].value;
    if (sum > 0) {
      return InputColumnNames()[static_cast<std::size_t>(input)] +
             " ist die Summe der Einzelposten " + std::to_string(f.firstDetail) + "-" +
             std::to_string(f.firstDetail + 4) + " und bliebe nicht stehen";
    }
  }
  return "";
}

}  // namespace

std::string GridProblem(const Calculation& calc, const GridRequest& request) {
  std::string problem = FoldProblem(calc, request.rowInput);
  return problem.empty() ? FoldProblem(calc, request.colInput) : problem;
}

Grid ComputeGrid(const Calculation& calc, const GridRequest& request) {
  Grid grid{request, {}};
  grid.cells.reserve(request.rowValues.size() * request.colValues.size());
  // Each cell starts as a freshly loaded file does: its inputs, no results, a new engine.
  Calculation work = calc;
  for (const double rowValue : request.rowValues) {
    for (const double colValue : request.colValues) {
      Engine engine;
      for (int i = 0; i < kInputCount; ++i) work.InputItems[i].value = calc.InputItems[i].value;
      for (ResultItem& item : work.ResultItems) item.value = 0;
      work.InputItems[request.rowInput].value = rowValue;
      work.InputItems[request.colInput].value = colValue;
      SumDetailItems(work);
      // Results 0 to 15 are ComputeCore's, to the bit what Compute gives; the thresholds 16 to
      // 25 need SolveThresholds as well.
      if (request.result < kFirstThreshold) {
        ComputeCore(work, engine);
      } else {
        Compute(work, engine);
      }
      grid.cells.push_back(ClampResultValue(work.ResultItems[request.result].value));
    }
  }
  return grid;
}

}  // namespace zelvora
