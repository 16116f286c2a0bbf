// The run function of each command: what the command line gave it (the options of its rows in
// option_table.cpp) into the command's work, the exit status back. Each is defined in the
// command's own file, <command>_command.cpp, beside the run function its header
// <command>_command.h gives callers other than the command line. A new command is its rows in
// option_table.cpp, its line here and its two files.
#pragma once

#include "cli/command_streams.h"

namespace zelvora {

struct ParsedCommand;

int RunTableCommand(const ParsedCommand& parsed, CommandStreams& io, bool german);
int RunGridCommand(const ParsedCommand& parsed, CommandStreams& io, bool german);
int RunImportCommand(const ParsedCommand& parsed, CommandStreams& io, bool german);
int RunCompareCommand(const ParsedCommand& parsed, CommandStreams& io, bool german);
int RunReportCommand(const ParsedCommand& parsed, CommandStreams& io, bool german);
int RunGraphCommand(const ParsedCommand& parsed, CommandStreams& io, bool german);
int RunSensitivityCommand(const ParsedCommand& parsed, CommandStreams& io, bool german);
int RunSolveCommand(const ParsedCommand& parsed, CommandStreams& io, bool german);

}  // namespace zelvora
