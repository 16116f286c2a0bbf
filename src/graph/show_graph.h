// F3 and F7: the graph dialog and the graph of revenue and costs.
#pragma once

#include "shell/app.h"

namespace zelvora {

void ShowGraph(App& app);

}  // namespace zelvora
