// The program's command line: --help and --version answer and end; anything else is refused with
// the usage line on standard error and exit status 2, before the terminal is touched.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "e2e/tmux_session.h"

namespace zelvora::e2e {
namespace {

struct Outcome {
  std::string output;
  int status = -1;
};

// Runs the program with the arguments, standard error as given by redirect, input from /dev/null.
Outcome RunProgram(const std::string& arguments, const std::string& redirect) {
  const std::string command = ProgramPath().string() + " " + arguments + " </dev/null " + redirect;
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    outcome.output.append(buffer.data(), n);
  }
  const int raw = ::pclose(pipe);
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return outcome;
}

TEST(CommandLineE2e, HelpVersionAndUsage) {
  const Outcome version = RunProgram("--version", "2>/dev/null");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "zelvora 1.0.0\n");

  const Outcome help = RunProgram("--help", "2>/dev/null");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.output.rfind("usage: zelvora [--help | --version]\n", 0), 0u) << help.output;
  EXPECT_NE(help.output.find("F10 save and end"), std::string::npos) << help.output;

  for (const char* arguments : {"-x", "datei.dat", "--help --version", "--verbose"}) {
    const Outcome refused = RunProgram(arguments, "2>&1 >/dev/null");
    EXPECT_EQ(refused.status, 2) << arguments;
    EXPECT_EQ(refused.output, "usage: zelvora [--help | --version]\n") << arguments;
  }
}

}  // namespace
}  // namespace zelvora::e2e
