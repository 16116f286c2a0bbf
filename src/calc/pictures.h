// The two number pictures: "######.##" for input and detail values, "#,###,###,###.###" for
// results. Values are rounded on their exact decimal value, exact halves away from zero; a minus
// sign stands directly before the first digit and takes one of the places; a value that rounds
// to 0 has no sign. A value too wide for its picture is written in full after a "%".
#pragma once

#include <string>

#include "model/calculation.h"

namespace zelvora {

std::string InputPicture(double v);   // 9 characters, or "%" and the number
std::string ResultPicture(double v);  // 17 characters, or "%" and the number

// The result width rule: 0 for a value whose whole part (rounded down) has ten or more digits,
// and for a value that is no finite number.
double ClampResultValue(double v);
// Every result of calc through ClampResultValue: the results as the form shows them.
void ClampResultValues(Calculation& calc);

}  // namespace zelvora
