// The help texts of the command line, German and English.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelvora {

// Whether the locale's language is German: the first of LC_ALL, LC_MESSAGES and LANG that is set
// decides; none, "C" or "POSIX" count as German, the program's own language.
bool GermanLocale();

// The help of the program ("zelvora") or of one command of the option table ("table", "grid",
// ...), UTF-8, ending with a line end.
std::string HelpText(std::string_view command, bool german);

// The words of a command's usage line after "zelvora COMMAND": "[--csv | --tsv]", "--out DIR",
// "PATH..." (value names in the language asked for).
std::vector<std::string> UsageWords(std::string_view command, bool german);

// The line that follows a usage error: where to find the help.
std::string HelpHint(std::string_view command, bool german);

}  // namespace zelvora
