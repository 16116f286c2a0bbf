#include "files/save_load.h"

namespace zelvora {

// Not built yet: F5 and F6 do nothing.
bool SaveCalculation(App&) { return true; }
void LoadCalculation(App&) {}

}  // namespace zelvora
