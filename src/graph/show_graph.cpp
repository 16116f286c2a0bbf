#include "graph/show_graph.h"

namespace zelvora {

// Not built yet: F3 and F7 do nothing.
void ShowGraph(App&) {}

}  // namespace zelvora
