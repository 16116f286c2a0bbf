// Writing many files of one folder at once (import), never leaving a name that points at a half
// written file. A new name gets an unnamed file (O_TMPFILE) written in the folder and linked to
// the name only after one sync for a whole group of them; linking fails rather than replace a
// file that appeared meanwhile. A file replaced is written unnamed too and, after the sync, linked
// to a hidden name renamed over it at once, so that hidden names stand only for that moment.
// Every file on a file system without unnamed files (or where they cannot be linked) goes the way
// ReplaceFile goes: a hidden temporary file renamed over the name.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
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

// Writes the files handed to Add while more are being made: each full group of files is
// written, synced with one sync of the file system and put at its names on a thread of its own,
// a few groups side by side (each sync costs a flush of the disk, and most of the file system's
// work per file is done outside the folder's lock). A group's bytes are let go once it is
// written. TakeDone gives the results of the groups done so far, so that a writer of any number
// of files holds only the groups in flight; Finish writes the rest, syncs the folder and gives
// the results not taken yet; both in the order the files were added.
//
// Under a low limit of open files fewer and smaller groups are in flight. Hidden files of this
// program that killed runs left in the folder go first, by the start-up's rule; the hidden files
// of the writer are in a HiddenFileTable, so that HiddenFilesRemovedOnEndingSignals removes them
// when a signal ends the program. An unnamed file is linked through procFds (/proc/self/fd), or
// where that does not exist through its descriptor, or, where neither is allowed, written again
// under a hidden name.
class FolderWriter {
 public:
  explicit FolderWriter(const std::filesystem::path& dir,
                        NewFileWay way = NewFileWay::kUnnamedWhereTheFolderHasThem,
                        const std::string& procFds = "/proc/self/fd");
  ~FolderWriter();
  FolderWriter(const FolderWriter&) = delete;
  FolderWriter& operator=(const FolderWriter&) = delete;

  void Add(FolderFile file);
  std::vector<FolderFileResult> TakeDone();
  std::vector<FolderFileResult> Finish();

 private:
  struct Folder;
  struct Group;
  struct Pending;
  static void WriteGroup(const Folder& folder, Group& g);
  static Pending WriteUnsynced(const Folder& folder, std::size_t slot, std::size_t index,
                               const FolderFile& f, FolderFileResult& result);
  static void PutInPlace(const Folder& folder, Group& g, std::vector<Pending>& pending);
  static void ReplaceWithUnnamed(const Folder& folder, std::size_t slot, int fd,
                                 const FolderFile& f, FolderFileResult& result);
  void Launch();
  void JoinFirst();

  std::shared_ptr<const Folder> folder_;
  std::size_t groupSize_;
  std::vector<FolderFile> filling_;  // the group being filled
  // The groups launched whose results are not taken yet, in order; the last inFlight_.size()
  // of them are being written.
  std::deque<std::unique_ptr<Group>> groups_;
  std::deque<std::thread> inFlight_;  // a thread for each group being written
  std::size_t launched_ = 0;          // groups launched so far
};

// Writes files, all of them in dir, with a FolderWriter; the result of each at its index.
std::vector<FolderFileResult> WriteFolderFiles(
    const std::filesystem::path& dir, const std::vector<FolderFile>& files,
    NewFileWay way = NewFileWay::kUnnamedWhereTheFolderHasThem);

}  // namespace zelvora
