// The report of F8 for a settled calculation, as lines, without a screen.
#pragma once

#include <string>

#include "model/calculation.h"
#include "report/report_lines.h"

namespace zelvora {

// The report lines of calc as F8 builds them, with the range rules of the form's columns at each
// step where F8 redraws them; timeOfDay is the eight-character time of the title line.
ReportLines BuildReportAsF8(Calculation calc, const std::string& timeOfDay);

}  // namespace zelvora
