// Runs a shell command line and catches its standard output and exit status.
#pragma once

#include <string>

namespace zelvora::testing {

struct CommandResult {
  std::string output;
  int status = -1;  // the exit status; -1 when the command could not run or was killed
};

CommandResult RunCommand(const std::string& command);

}  // namespace zelvora::testing
