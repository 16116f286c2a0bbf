// The command-line part of the manual pages, written from the option table as the help is: a
// synopsis line for each command and a subsection for each with its text, options and examples.
#pragma once

#include <string>
#include <string_view>

namespace zelvora {

// The roff lines of the SYNOPSIS section for every command, one line break apart.
std::string ManSynopsis(bool german);

// The roff subsections (.SS) of the command-line section, one per command.
std::string ManCommands(bool german);

// template with a line "@SYNOPSIS@" and a line "@COMMANDS@" replaced by the two parts; "" when
// a marker is missing.
std::string ManPageFromTemplate(std::string_view manTemplate, bool german);

}  // namespace zelvora
