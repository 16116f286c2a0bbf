// Each subcommand run from what the command line gave it.
#pragma once

#include "cli/commands.h"

namespace zelvora {

struct ParsedCommand;

int RunTableCommand(const ParsedCommand& parsed, CommandStreams& io, bool german);
int RunCompareCommand(const ParsedCommand& parsed, CommandStreams& io, bool german);
int RunReportCommand(const ParsedCommand& parsed, CommandStreams& io, bool german);
int RunGraphCommand(const ParsedCommand& parsed, CommandStreams& io, bool german);
// planning_runs.cpp
int RunGridCommand(const ParsedCommand& parsed, CommandStreams& io, bool german);
int RunImportCommand(const ParsedCommand& parsed, CommandStreams& io, bool german);
// The table's planning options (--set, --sum, --columns, --details) into options and changes;
// the usage error, or "".
std::string PlanningTableOptions(const ParsedCommand& parsed, TableOptions& options,
                                 std::vector<InputChange>& changes);

}  // namespace zelvora
