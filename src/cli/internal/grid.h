// The grid of one result over two inputs: every cell is the calculation with those two values
// typed into the form, the detail sums folded in and computed as the form computes, the result
// after the result column's range rule.
#pragma once

#include <string>
#include <vector>

#include "model/calculation.h"

namespace zelvora {

constexpr std::size_t kMaxGridSide = 200;

struct GridRequest {
  int rowInput = 0;
  std::vector<double> rowValues;
  int colInput = 1;
  std::vector<double> colValues;
  int result = 10;  // Gewinn
};

struct Grid {
  GridRequest request;
  std::vector<double> cells;  // row by row
  double At(std::size_t row, std::size_t col) const {
    return cells[row * request.colValues.size() + col];
  }
};

// Why the request cannot be computed for calc (UTF-8, German), or "": an input that the detail
// sums of calc replace (a typed value would not stay).
std::string GridProblem(const Calculation& calc, const GridRequest& request);

// The grid for a calculation as the form holds it after loading. Throws PlatformFailure where
// Compute does.
Grid ComputeGrid(const Calculation& calc, const GridRequest& request);

}  // namespace zelvora
