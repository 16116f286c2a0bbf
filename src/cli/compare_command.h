// "zelvora compare": several calculations side by side, the rows that differ marked.
#pragma once

#include <string>
#include <vector>

#include "cli/command_streams.h"

namespace zelvora {

int RunCompare(const std::vector<std::string>& files, CommandStreams& io);

}  // namespace zelvora
