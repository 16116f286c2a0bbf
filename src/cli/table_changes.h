// Changes to the inputs of every calculation of a table, given as "--set INPUT=VALUE",
// "INPUT*=FACTOR" or "INPUT+=AMOUNT": applied to the values the form shows after loading (the
// detail sums already folded in), then computed again, without touching any file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/calculation.h"

namespace zelvora {

struct InputChange {
  enum class Kind { kSet, kTimes, kPlus };
  int input = 0;
  Kind kind = Kind::kSet;
  double amount = 0;
};

// The change a text stands for, or why it stands for none (UTF-8, German).
struct ParsedChange {
  InputChange change;
  std::string failure;
};
ParsedChange ParseInputChange(std::string_view text);

// Applies the changes in their order to a calculation as the form holds it after loading, then
// computes it as the load does (both columns' range rules after the computation; an input left
// as shown keeps the value the load computed with, so no change gives the loaded rows). A value
// that the entry rule would not keep is refused: the calculation is left as it was and the message
// names the input and the value (UTF-8, German); "" when the changes were made. Throws
// PlatformFailure where Compute does.
std::string ApplyInputChanges(Calculation& calc, const std::vector<InputChange>& changes);

}  // namespace zelvora
