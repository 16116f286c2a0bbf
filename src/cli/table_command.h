// "zelvora table": one row per calculation, from calculation files and folders.
#pragma once

#include <string>
#include <vector>

#include "cli/command_streams.h"
#include "cli/internal/table_format.h"
#include "cli/table_changes.h"

namespace zelvora {

// changes are applied to every calculation after it is loaded (see table_changes.h); a
// calculation they cannot be applied to is named and left out.
int RunTable(const std::vector<std::string>& paths, const TableOptions& options, CommandStreams& io,
             const std::vector<InputChange>& changes = {});

}  // namespace zelvora
