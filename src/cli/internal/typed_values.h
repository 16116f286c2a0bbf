// Numbers as the command line and imported tables give them, and the rule by which the form
// admits a value typed into one of its fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvora {

// A number written in full: blanks around it, an optional sign, digits with at most one decimal
// separator ("." or ","; "12,5" reads as 12.5), an optional exponent ("1e3"). Anything else,
// the empty text included, is no number.
std::optional<double> ParseNumber(std::string_view text);

// Why the entry value rule would not keep v as it stands (UTF-8, German): "kleiner als 0" or
// "eine Million oder mehr"; "" when it keeps it.
std::string EntryRuleRefusal(double v);

// The same for a value typed into a field of the form: also refused when its text is longer
// than the nine places of the field.
std::string TypedValueRefusal(double v);

// The values FROM, FROM+STEP, ... up to TO of "FROM..TO/STEP", each as the decimal text of that
// many steps reads (0.1 + 2 steps of 0.1 is 0.3, not 0.30000000000000004); or why the text
// is no such range (UTF-8, German, the text's control characters escaped). The three numbers
// are plain decimals with at most 6 places after the point and 18 places in all, counting the
// places after the point that the range's finest number has: every bound, difference and count
// is worked out in whole numbers that cannot overflow.
struct ValueRange {
  std::vector<double> values;
  std::string failure;
  long long count = 0;  // the number of values, also when there are more than maxCount
  // FROM as given (without blanks around it) and its value, whenever FROM is a plain decimal,
  // also when the range is refused otherwise: the first value, which a caller may name first.
  std::string firstGiven;
  std::optional<double> first;
};
ValueRange ParseValueRange(std::string_view text, std::size_t maxCount);

}  // namespace zelvora
