/*
 * Rewrites a number typed with a decimal comma into the dotted form that NumberValue reads.
 */
#include "model/typed_number.h"

#include "model/number_text.h"

namespace zelvora {

std::string WithDecimalPoint(std::string_view typed) {
  const std::size_t comma = typed.find(',');
  if (comma == std::string_view::npos) return std::string(typed);
  std::string text;
  for (char c : typed.substr(0, comma)) {
    if (c != '.') text += c;
  }
  text += '.';
  // Later commas stay, and NumberValue stops there: "1,2,3" gives 1.2.
  text += typed.substr(comma + 1);
  return text;
}

double TypedNumberValue(std::string_view typed) {
  return NumberValue(WithDecimalPoint(typed));
}

}  // namespace zelvora
