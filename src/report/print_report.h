// F8: the report "TOMPRENA.DRK" and its Windows copy "TOMPRENA.TXT".
#pragma once

#include "shell/app.h"

namespace zelvora {

void PrintReport(App& app);

}  // namespace zelvora
