// Writing many files of one folder at once (import), never leaving a name that points at a half
// written file. A new name gets an unnamed file (O_TMPFILE) written in the folder and linked to
// the name only after one sync for a whole group of them; linking fails rather than replace a
// file that appeared meanwhile. A file replaced, and every file on a file system without unnamed
// files, goes the way ReplaceFile goes: a hidden temporary file renamed over the name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/program_end.h"

namespace zelvora {

struct FolderFile {
  std::filesystem::path file;  // in the folder
  std::string bytes;
  bool replace = false;  // an existing file of this name may be replaced
};

// What became of one file: written, refused because its name exists (only without replace),
// or failed.
struct FolderFileResult {
  bool exists = false;
  std::optional<PlatformFailure> failure;
  bool Written() const { return !exists && !failure; }
};

// How new names are written: unnamed files linked into place where the file system has them,
// or always hidden temporary files renamed (the way of file systems without them).
enum class NewFileWay { kUnnamedWhereTheFolderHasThem, kTemporaryNames };

// Writes files, all of them in dir; the result of each at its index. A group of files is
// written, synced with one sync of the file system and then put at its names; the folder is
// synced once at the end.
std::vector<FolderFileResult> WriteFolderFiles(
    const std::filesystem::path& dir, const std::vector<FolderFile>& files,
    NewFileWay way = NewFileWay::kUnnamedWhereTheFolderHasThem);

}  // namespace zelvora
