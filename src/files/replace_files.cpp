#include "files/replace_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/file_check_result.h"
#include "base/program_end.h"
#include "files/file_check.h"
#include "files/file_descriptor.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTemporarySuffix = 6;  // the XXXXXX of mkostemp

std::string NameOf(const fs::path& file) {
  return file.filename().string();
}

fs::path FolderOf(const fs::path& file) {
  return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

void WriteAll(int fd, std::string_view bytes, const std::string& where) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FailureFromErrno(errno, where);
    }
    if (n == 0) throw FailureFromErrno(ENOSPC, where);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Refuses to replace what the user protected or what is no file: a read-only file (70), a
// directory, a pipe or a device (75). A symbolic link is always replaced, whatever it leads to.
// Returns the permission bits the new file gets: those of the regular file it replaces, else
// 0666 less the umask (a link's target is not asked).
mode_t CheckReplaceable(const fs::path& file) {
  const std::string where = "creating " + NameOf(file);
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) {
    if (errno != ENOENT) throw FailureFromErrno(errno, where);
  } else if (S_ISREG(info.st_mode)) {
    if (BASFILETEST(FolderOf(file), NameOf(file)) == FileTestResult::ReadOnly) {
      throw FailureWithNumber(FailureNumber::PermissionDenied, where);
    }
    return info.st_mode & 07777;
  } else if (!S_ISLNK(info.st_mode)) {
    throw FailureWithNumber(FailureNumber::PathFileAccessError, where);
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool IsAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The temporary file beside file with bytes in it, synced when sync is set.
fs::path WriteTemporary(const fs::path& file, std::string_view bytes, bool sync) {
  const std::string where = "writing " + NameOf(file);
  const mode_t mode = CheckReplaceable(file);
  // A hidden name, so that a temporary file left by a crash is never listed as a calculation.
  std::string pattern = (FolderOf(file) / ("." + NameOf(file) + ".XXXXXX")).string();
  FileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (fd.get() < 0) throw FailureFromErrno(errno, "creating " + NameOf(file));
  const fs::path temporary = pattern;
  try {
    if (::fchmod(fd.get(), mode) != 0) throw FailureFromErrno(errno, where);
    WriteAll(fd.get(), bytes, where);
    if (sync && ::fsync(fd.get()) != 0) throw FailureFromErrno(errno, where);
    if (fd.Close() != 0) throw FailureFromErrno(errno, where);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  return temporary;
}

}  // namespace

void SyncFolder(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename has happened; a folder that cannot be synced changes nothing about that.
  ::fsync(fd);
  ::close(fd);
}

fs::path WriteTemporaryFile(const fs::path& file, std::string_view bytes) {
  return WriteTemporary(file, bytes, true);
}

fs::path WriteUnsyncedTemporaryFile(const fs::path& file, std::string_view bytes) {
  return WriteTemporary(file, bytes, false);
}

void SyncFileSystemOf(const fs::path& dir) {
  FileDescriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0 || ::syncfs(fd.get()) != 0) {
    throw FailureFromErrno(errno, "writing " + dir.string());
  }
}

void RenameTemporary(const fs::path& temporary, const fs::path& file) {
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(temporary.c_str());
    throw FailureFromErrno(err, "writing " + NameOf(file));
  }
}

void ReplaceWithTemporary(const fs::path& temporary, const fs::path& file) {
  RenameTemporary(temporary, file);
  SyncFolder(FolderOf(file));
}

void ReplaceFile(const fs::path& file, std::string_view bytes) {
  ReplaceWithTemporary(WriteTemporaryFile(file, bytes), file);
}

void ReplaceFiles(const std::vector<NewFileContent>& files) {
  std::vector<fs::path> temporaries;
  try {
    for (const NewFileContent& f : files)
      temporaries.push_back(WriteTemporaryFile(f.file, f.bytes));
  } catch (...) {
    for (const fs::path& t : temporaries) ::unlink(t.c_str());
    throw;
  }
  std::size_t renamed = 0;
  try {
    for (; renamed < files.size(); ++renamed) {
      ReplaceWithTemporary(temporaries[renamed], files[renamed].file);
    }
  } catch (...) {
    for (std::size_t i = renamed + 1; i < temporaries.size(); ++i) ::unlink(temporaries[i].c_str());
    throw;
  }
}

bool IsTemporaryFileName(std::string_view name) {
  // ".", a base name of 1 to 8 characters, ".", an extension of 3, ".", six letters or digits.
  if (name.size() < 1 + 1 + 1 + 3 + 1 + kTemporarySuffix || name.front() != '.') return false;
  const std::string_view suffix = name.substr(name.size() - kTemporarySuffix);
  for (char c : suffix) {
    if (!IsAlnum(c)) return false;
  }
  std::string_view inner = name.substr(1, name.size() - 1 - kTemporarySuffix);
  if (inner.back() != '.') return false;
  inner.remove_suffix(1);
  const std::size_t dot = inner.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot > 8) return false;
  const std::string_view extension = inner.substr(dot + 1);
  if (extension.size() != 3) return false;
  for (char c : extension) {
    if (!IsAlnum(c)) return false;
  }
  return inner.substr(0, dot).find('/') == std::string_view::npos;
}

void RemoveStaleTemporaryFiles(const fs::path& dir, long long startTime) {
  DIR* folder = ::opendir(dir.c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (!IsTemporaryFileName(name)) continue;
    const fs::path path = dir / std::string(name);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (static_cast<long long>(info.st_mtim.tv_sec) < startTime) ::unlink(path.c_str());
  }
  ::closedir(folder);
}

}  // namespace zelvora
