/*
 * Drains a popen pipe to its end, then takes the exit status from pclose.
 */
#include "support/command.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace zelvora::testing {

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 8192> buffer;
  std::size_t n;
  // Reading to the end first lets a command with much output finish before pclose.
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    result.output.append(buffer.data(), n);
  }
  const int raw = ::pclose(pipe);
  result.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

}  // namespace zelvora::testing
