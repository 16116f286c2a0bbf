// The command line: `zelvora -h|--help`, `-V|--version` and the commands of the option table
// (Commands() in option_table.cpp), parsed with CLI11. Usage errors give exit status 2.
#pragma once

#include "cli/command_streams.h"

namespace zelvora {

// Parses the arguments (argv[0] is the program), runs the chosen command and returns the exit
// status. Help and version go to io.out; usage errors and failures to io.err. The help texts are
// German unless german is false.
int RunCommandLine(int argc, const char* const* argv, CommandStreams& io, bool german);

}  // namespace zelvora
