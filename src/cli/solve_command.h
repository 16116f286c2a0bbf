// "zelvora solve": the smallest value of an input of a calculation file at which a result
// reaches a target.
#pragma once

#include <string>

#include "cli/command_streams.h"

namespace zelvora {

struct SolveArguments {
  std::string file;
  std::string input;   // --for
  std::string target;  // --target RESULT=VALUE
  bool german = false;
};

// The value alone on standard output. Exit status 2 for an input, result or value that cannot be
// read; 1 for a file that cannot be read or a target that no value of the range reaches.
int RunSolve(const SolveArguments& a, CommandStreams& io);

}  // namespace zelvora
