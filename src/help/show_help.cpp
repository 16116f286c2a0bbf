#include "help/show_help.h"

namespace zelvora {

// Not built yet: F1 does nothing.
void ShowHelp(App&) {}

}  // namespace zelvora
