// Writing a file so that a failure never costs the old one and no link or device at its name is
// ever written through: the new bytes go into a hidden temporary file beside it, are flushed to
// the disk and then renamed over the name. A symbolic link at the name is replaced by the new
// file (its target is never touched); a read-only file fails with 70 and a directory, pipe or
// device with 75, each left as it is. Every failure throws PlatformFailure with its number.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvora {

// Writes bytes as file.
void ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

// The new contents of one file of a group.
struct NewFileContent {
  std::filesystem::path file;
  std::string bytes;
};

// Writes a group of files that belong together (a report and its copies): every temporary file
// is written first, and only when all of them are complete are they renamed over their names.
// On a failure while writing, every old file is left as it was.
void ReplaceFiles(const std::vector<NewFileContent>& files);

// The two halves of ReplaceFile. WriteTemporaryFile checks that file may be replaced, writes
// bytes into a new hidden file ".NAME.XXXXXX" beside it, syncs and closes it, and returns its
// path. ReplaceWithTemporary renames it over file (removing it on failure) and syncs the folder.
std::filesystem::path WriteTemporaryFile(const std::filesystem::path& file, std::string_view bytes);
void ReplaceWithTemporary(const std::filesystem::path& temporary,
                          const std::filesystem::path& file);

// Many files of one folder at once (import, FolderWriter): each temporary file is written
// unsynced, the writer syncs the file system once for all of them before it renames them into
// place, and a last SyncFolder makes the new names durable.
std::filesystem::path WriteUnsyncedTemporaryFile(const std::filesystem::path& file,
                                                 std::string_view bytes);
void SyncFolder(const std::filesystem::path& dir);

// The hidden temporary files WriteTemporaryFile makes: ".NAME.EXT.~zelvora-PID-XXXXXX", the
// name of the file they become, a marker no person types, the writer's process number and six
// letters or digits. Only files of the kinds the program writes (DAT, DRK, TXT, PDF, PNG, SAV)
// count as its own.
struct TemporaryFile {
  std::string file;  // the name the temporary file was to get
  long pid = 0;      // the process that wrote it
};
std::string TemporaryFileName(std::string_view file, long pid, std::string_view suffix);
std::optional<TemporaryFile> ParseTemporaryFileName(std::string_view name);
bool IsTemporaryFileName(std::string_view name);

// Whether the process that wrote the temporary file has ended (on this machine).
bool TemporaryWriterGone(const TemporaryFile& temporary);

// Removes the temporary files of dir that a killed run left behind: names of the pattern above,
// regular files only, whose writer has ended and which were last changed more than five minutes
// before now (a time_t), so that nothing another run may still be writing goes. Emergency copies
// (SAV) are left for the start to offer. Failures are ignored.
void RemoveStaleTemporaryFiles(const std::filesystem::path& dir, long long now);

}  // namespace zelvora
