// F1: the help text "TOMPRENA.HLP", 20 lines a page inside the frame.
#pragma once

#include "shell/app.h"

namespace zelvora {

void ShowHelp(App& app);

}  // namespace zelvora
