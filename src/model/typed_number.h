// The number of a value typed into a form field: a German user writes a decimal comma and may
// group thousands with dots ("1.234,50"); a text without a comma reads as in a file ("1.5").
#pragma once

#include <string>
#include <string_view>

namespace zelvora {

// The text with its first comma as the decimal point and the dots before it dropped:
// "1.234,50" gives "1234.50", "19,90" gives "19.90"; a text without a comma is returned as it is.
std::string WithDecimalPoint(std::string_view typed);

// NumberValue of WithDecimalPoint(typed).
double TypedNumberValue(std::string_view typed);

}  // namespace zelvora
