// The help texts of the planning commands grid and import, German and English.
#pragma once

#include <string>
#include <string_view>

namespace zelvora {

// The help of "grid" or "import"; "" for any other command.
std::string PlanningHelpText(std::string_view command, bool german);

}  // namespace zelvora
