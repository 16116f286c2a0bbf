// Whole text files: reading one into memory and splitting it into lines. Used by the report's
// Windows copy and the help viewer.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zelvora {

// The bytes of the file at path; a failure throws a PlatformFailure that names the file by name.
std::string ReadWholeFile(const std::filesystem::path& path, const std::string& name);

// Splits text into lines: a line ends at CR, and an LF right after it belongs to the line end;
// with loneLfEndsLine, an LF alone ends a line too. There is no line after a final line end.
std::vector<std::string> SplitTextLines(std::string_view bytes, bool loneLfEndsLine);

}  // namespace zelvora
