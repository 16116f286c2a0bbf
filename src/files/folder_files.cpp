#include "files/folder_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "files/internal/file_descriptor.h"
#include "files/replace_files.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

// Files written before each sync: few enough open descriptors for any limit, many enough that
// the syncs cost little.
constexpr std::size_t kGroup = 500;

// One file of a group on its way: an open unnamed file, or a hidden temporary file.
struct Pending {
  std::size_t index = 0;
  int fd = -1;
  fs::path temporary;
};

std::string NameOf(const fs::path& file) {
  return file.filename().string();
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Whether the name is taken by anything, a dangling link included.
bool NameTaken(const fs::path& file) {
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0;
}

// Renames temporary to file; without replace only where file does not exist.
void RenameInPlace(const fs::path& temporary, const FolderFile& f, FolderFileResult& result) {
  int rc = 0;
  if (f.replace) {
    rc = ::rename(temporary.c_str(), f.file.c_str());
  } else {
    rc = ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, f.file.c_str(), RENAME_NOREPLACE);
    // A file system without the flag: the names were checked before writing.
    if (rc != 0 && errno == EINVAL) rc = ::rename(temporary.c_str(), f.file.c_str());
  }
  if (rc == 0) return;
  const int err = errno;
  ::unlink(temporary.c_str());
  if (err == EEXIST) {
    result.exists = true;
  } else {
    result.failure = FailureFromErrno(err, "writing " + NameOf(f.file));
  }
}

// A file whose name appeared after it was written unnamed, with replace: written again the way
// ReplaceFile writes it.
void ReplaceLate(const FolderFile& f, FolderFileResult& result) {
  try {
    ReplaceWithTemporary(WriteTemporaryFile(f.file, f.bytes), f.file);
  } catch (const PlatformFailure& failure) {
    result.failure = failure;
  }
}

void LinkInPlace(int dirFd, const Pending& p, const FolderFile& f, FolderFileResult& result) {
  char path[32];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", p.fd);
  const std::string name = NameOf(f.file);
  if (::linkat(AT_FDCWD, path, dirFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
  if (errno != EEXIST) {
    result.failure = FailureFromErrno(errno, "writing " + name);
  } else if (f.replace) {
    ReplaceLate(f, result);
  } else {
    result.exists = true;
  }
}

}  // namespace

std::vector<FolderFileResult> WriteFolderFiles(const fs::path& dir,
                                               const std::vector<FolderFile>& files,
                                               NewFileWay way) {
  std::vector<FolderFileResult> results(files.size());
  if (files.empty()) return results;
  FileDescriptor dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() < 0) {
    const PlatformFailure failure = FailureFromErrno(errno, "writing " + dir.string());
    for (FolderFileResult& r : results) r.failure = failure;
    return results;
  }
  bool unnamed = way == NewFileWay::kUnnamedWhereTheFolderHasThem;
  std::vector<Pending> group;
  for (std::size_t start = 0; start < files.size(); start += kGroup) {
    const std::size_t end = std::min(files.size(), start + kGroup);
    group.clear();
    for (std::size_t i = start; i < end; ++i) {
      const FolderFile& f = files[i];
      Pending p{i, -1, {}};
      if (unnamed && !(f.replace && NameTaken(f.file))) {
        // The kernel gives the new file 0666 less the umask, as a created file gets.
        p.fd = ::openat(dirFd.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (p.fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
          unnamed = false;
        } else if (p.fd < 0) {
          results[i].failure = FailureFromErrno(errno, "creating " + NameOf(f.file));
          continue;
        } else if (!WriteAll(p.fd, f.bytes)) {
          results[i].failure = FailureFromErrno(errno, "writing " + NameOf(f.file));
          ::close(p.fd);
          continue;
        }
      }
      if (p.fd < 0) {
        try {
          p.temporary = WriteUnsyncedTemporaryFile(f.file, f.bytes);
        } catch (const PlatformFailure& failure) {
          results[i].failure = failure;
          continue;
        }
      }
      group.push_back(std::move(p));
    }
    // Every byte of the group on the disk before any name points at it.
    const bool synced = group.empty() || ::syncfs(dirFd.get()) == 0;
    const int syncError = errno;
    for (const Pending& p : group) {
      FolderFileResult& result = results[p.index];
      if (!synced) {
        result.failure = FailureFromErrno(syncError, "writing " + NameOf(files[p.index].file));
        if (!p.temporary.empty()) ::unlink(p.temporary.c_str());
      } else if (p.fd >= 0) {
        LinkInPlace(dirFd.get(), p, files[p.index], result);
      } else {
        RenameInPlace(p.temporary, files[p.index], result);
      }
      if (p.fd >= 0) ::close(p.fd);
    }
  }
  // The new names durable; a folder that cannot be synced changes nothing about them.
  ::fsync(dirFd.get());
  return results;
}

}  // namespace zelvora
