// The Calculation: the one book title being calculated. A 65-character title line, 26 input values,
// 20 named detail amounts that fold into four of the inputs, and 26 computed results, with their
// fixed labels; and the rules that admit an entered value and fold the detail amounts.
#pragma once

#include <array>
#include <string>

#include "model/item_names.h"

namespace zelvora {

constexpr int kTitleWidth = 65;
constexpr int kInputCount = 26;
constexpr int kDetailCount = 20;
constexpr int kResultCount = 26;
constexpr int kInputLabelWidth = 24;
constexpr int kDetailLabelWidth = 24;
constexpr int kResultLabelWidth = 21;

struct InputItem {
  double value = 0;
  std::string label;  // fixed, 24 characters
};

struct DetailItem {
  double value = 0;
  std::string label;         // editable, 24 characters
  std::string defaultLabel;  // never changes, 24 characters
};

struct ResultItem {
  double value = 0;
  std::string label;  // fixed, 21 characters
};

struct Calculation {
  std::string TitleLine = std::string(kTitleWidth, ' ');
  std::array<InputItem, kInputCount> InputItems;
  // Detail items are numbered 1 to 20; entry 0 is not used.
  std::array<DetailItem, kDetailCount + 1> DetailItems;
  std::array<ResultItem, kResultCount> ResultItems;
};

// A new Calculation: blank title, every value 0, the built-in labels.
Calculation NewCalculation();

// The built-in labels, code page 437 bytes of fixed width.
const std::string& InputLabel(int index);          // 0..25, 24 characters
const std::string& ResultLabel(int index);         // 0..25, 21 characters
const std::string& DefaultDetailLabel(int index);  // 1..20, 24 characters
// Entry 21 of the detail label table: 33 characters "─" (byte 196).
const std::string& DetailSeparator();

// Folds the detail groups 1-5, 6-10, 11-15 and 16-20 into InputItems 6, 7, 18 and 19: each
// group's sum replaces its input only when the sum is greater than 0.
void SumDetailItems(Calculation& calc);

// The entry value rule: 0 for a value not greater than 0 or of one million or more; any other
// value unchanged.
double ClampEntryValue(double v);

// The graph setting of the run: a whole number 1..9 held as a double.
constexpr double kGraphSettingMin = 1;
constexpr double kGraphSettingMax = 9;

}  // namespace zelvora
