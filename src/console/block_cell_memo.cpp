#include "console/block_cell_memo.h"

namespace zelvora {

void CellMemo::Clear() {
  // A stamp that comes round again would make old entries current: start afresh then.
  if (++stamp_ == 0) {
    entries_.fill({});
    stamp_ = 1;
  }
}

}  // namespace zelvora
