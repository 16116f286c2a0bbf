// Number texts without a picture: NumberText writes the shortest decimal text of a double with a
// sign position (" 1234.5", "-.5", " 1D+15"); NumberValue reads a number from a text.
#pragma once

#include <string>
#include <string_view>

namespace zelvora {

// A sign position (blank or "-"), the magnitude rounded to 15 significant digits without trailing
// zeros, in fixed form (no leading 0 below 1) or, beyond 15 digits, in exponent form with "D".
std::string NumberText(double v);

// Reads a number: blanks, tabs, CR and LF are skipped anywhere; an optional sign; digits with at
// most one "."; an optional exponent with E or D; the rest is ignored. "&H" and "&O" (or "&"
// and digits) read hexadecimal and octal whole numbers. No digits, or a number beyond the range of
// a double, gives 0.
double NumberValue(std::string_view text);

}  // namespace zelvora
