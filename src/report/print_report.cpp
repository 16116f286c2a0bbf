#include "report/print_report.h"

namespace zelvora {

// Not built yet: F8 does nothing.
void PrintReport(App&) {}

}  // namespace zelvora
