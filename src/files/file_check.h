// BASFILETEST: asks the file system about a file before it is read.
#pragma once

#include <filesystem>
#include <string_view>

namespace zelvora {

// -1 an ordinary file that may be written; 1 read-only; 2 hidden (name starting with ".") or
// neither a regular file nor a directory; 3 a directory; 4 the file cannot be stat-ed; 99 an
// empty name or one of 128 characters or more. The name is taken relative to dir.
//
// A file counts as read-only when the user may not write it, and also when none of its write
// permission bits is set, so that a file made read-only stays read-only for the superuser too.
// The test changes nothing.
int BASFILETEST(const std::filesystem::path& dir, std::string_view name);

}  // namespace zelvora
