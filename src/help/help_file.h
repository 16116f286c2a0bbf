// The help text file "TOMPRENA.HLP": code page 437 lines, read whole for the help viewer.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zelvora {

inline const std::string kHelpFileName = "TOMPRENA.HLP";
// A help line shows its first 74 characters, columns 4 to 77.
constexpr int kHelpLineWidth = 74;

// Splits text into lines: a line ends at CR, and an LF right after it belongs to the line end.
// A lone LF ends a line too, so that a help text saved with Unix line ends still reads line by
// line. There is no line after a final line end.
std::vector<std::string> SplitHelpLines(const std::string& bytes);

// The lines of the help file in dir. Failures throw a PlatformFailure.
std::vector<std::string> ReadHelpFile(const std::filesystem::path& dir);

}  // namespace zelvora
