// Each subcommand run from what the command line gave it.
#pragma once

#include "cli/commands.h"

namespace zelvora {

struct ParsedCommand;

int RunTableCommand(const ParsedCommand& parsed, CommandStreams& io, bool german);
int RunCompareCommand(const ParsedCommand& parsed, CommandStreams& io, bool german);
int RunReportCommand(const ParsedCommand& parsed, CommandStreams& io, bool german);
int RunGraphCommand(const ParsedCommand& parsed, CommandStreams& io, bool german);

}  // namespace zelvora
