#include "shell/detail_items_editor.h"

namespace zelvora {

// Not built yet: Tab does nothing.
void DetailItemsEditor(App&) {}

}  // namespace zelvora
