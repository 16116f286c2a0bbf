// Numbers in the presentation pictures as a German reader writes them.
#pragma once

#include <string>

namespace zelvora {

// v with decimals places after a decimal comma, the thousands grouped by "." and a minus
// sign "−" (U+2212) before a value that does not round to 0: "−12.345,60".
std::string GermanNumber(double v, int decimals);

}  // namespace zelvora
