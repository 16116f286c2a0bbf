// Writing a whole file so that it is either the old file or the complete new one: the bytes go
// into a new temporary file beside it, which is then renamed over the name. A symbolic link of
// that name is replaced, never followed; a read-only file of that name is left alone.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zelvora {

// Writes bytes as dir/name. Throws a PlatformFailure (70 for a read-only file, else the number
// of the system's failure); the old file, if any, is then unchanged and no temporary file stays.
void ReplaceFile(const std::filesystem::path& dir, const std::string& name, std::string_view bytes);

}  // namespace zelvora
