#include "files/replace_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/fd_write.h"
#include "base/file_check_result.h"
#include "base/program_end.h"
#include "files/file_check.h"
#include "files/internal/file_descriptor.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTemporarySuffix = 6;  // the XXXXXX of mkostemp
constexpr std::string_view kMarker = ".~zelvora-";
// A temporary file younger than this may still be written by a run on another machine.
constexpr long long kStaleAfterSeconds = 5 * 60;

std::string NameOf(const fs::path& file) {
  return file.filename().string();
}

fs::path FolderOf(const fs::path& file) {
  return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

void WriteAll(int fd, std::string_view bytes, const std::string& where) {
  if (!WriteAllBytes(fd, bytes)) throw FailureFromErrno(errno, where);
}

// The umask, read from /proc where it stands, since the umask call that reads it also sets it:
// between its two calls another thread would create its files with no mask at all.
mode_t ProcessUmask() {
  FileDescriptor fd(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
  char text[4096];
  const ssize_t n = fd.get() < 0 ? -1 : ::read(fd.get(), text, sizeof text - 1);
  if (n > 0) {
    text[n] = 0;
    if (const char* at = std::strstr(text, "\nUmask:")) {
      return static_cast<mode_t>(std::strtoul(at + 7, nullptr, 8) & 0777);
    }
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The permission bits a new file gets: those of the regular file it replaces, else 0666 less
// the umask. A link's target is not asked.
mode_t ModeForNewFile(const fs::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return info.st_mode & 07777;
  return 0666 & ~ProcessUmask();
}

// Refuses to replace what the user protected or what is no file: a read-only file (70), a
// directory, a pipe or a device (75). A symbolic link is always replaced, whatever it leads to.
void CheckReplaceable(const fs::path& file) {
  const std::string where = "creating " + NameOf(file);
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) return;
    throw FailureFromErrno(errno, where);
  }
  if (S_ISLNK(info.st_mode)) return;
  if (!S_ISREG(info.st_mode)) {
    throw FailureWithNumber(FailureNumber::PathFileAccessError, where);
  }
  if (BASFILETEST(FolderOf(file), NameOf(file)) == FileTestResult::ReadOnly) {
    throw FailureWithNumber(FailureNumber::PermissionDenied, where);
  }
}

void RenameOrThrow(const fs::path& temporary, const fs::path& file) {
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(temporary.c_str());
    throw FailureFromErrno(err, "writing " + NameOf(file));
  }
}

void SyncFolderOnce(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename has happened; a folder that cannot be synced changes nothing about that.
  ::fsync(fd);
  ::close(fd);
}

// Syncs the folders of the first count files, each folder once.
void SyncFolders(const std::vector<NewFileContent>& files, std::size_t count) {
  std::vector<fs::path> done;
  for (std::size_t i = 0; i < count; ++i) {
    const fs::path folder = FolderOf(files[i].file);
    if (std::find(done.begin(), done.end(), folder) != done.end()) continue;
    SyncFolderOnce(folder);
    done.push_back(folder);
  }
}

bool IsAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The kinds of file the program writes, by extension (any case).
bool IsOwnFileKind(std::string_view file) {
  const std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || file.size() - dot != 4) return false;
  std::string extension;
  for (char c : file.substr(dot + 1)) extension += Upper(c);
  for (const char* own : {"DAT", "DRK", "TXT", "PDF", "PNG", "SAV"}) {
    if (extension == own) return true;
  }
  return false;
}

bool ProcessIsGone(long pid) {
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

// The temporary file beside file with bytes in it, synced when sync is set.
fs::path WriteTemporary(const fs::path& file, std::string_view bytes, bool sync) {
  const std::string where = "writing " + NameOf(file);
  CheckReplaceable(file);
  const mode_t mode = ModeForNewFile(file);
  // A hidden name, so that a temporary file left by a crash is never listed as a calculation;
  // the marker and the process number tell a later start that it is this program's own.
  std::string pattern =
      (FolderOf(file) / TemporaryFileName(NameOf(file), ::getpid(), "XXXXXX")).string();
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

fs::path WriteTemporaryFile(const fs::path& file, std::string_view bytes) {
  return WriteTemporary(file, bytes, true);
}

fs::path WriteUnsyncedTemporaryFile(const fs::path& file, std::string_view bytes) {
  return WriteTemporary(file, bytes, false);
}

void SyncFolder(const fs::path& dir) {
  SyncFolderOnce(dir);
}

void ReplaceWithTemporary(const fs::path& temporary, const fs::path& file) {
  RenameOrThrow(temporary, file);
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
  // Every file is on the disk now; the renames follow one another with nothing in between, so
  // that the moment in which some names are new and others old is as short as it can be.
  std::size_t renamed = 0;
  try {
    for (; renamed < files.size(); ++renamed)
      RenameOrThrow(temporaries[renamed], files[renamed].file);
  } catch (...) {
    for (std::size_t i = renamed + 1; i < temporaries.size(); ++i) ::unlink(temporaries[i].c_str());
    SyncFolders(files, renamed);
    throw;
  }
  SyncFolders(files, files.size());
}

std::string TemporaryFileName(std::string_view file, long pid, std::string_view suffix) {
  return "." + std::string(file) + std::string(kMarker) + std::to_string(pid) + "-" +
         std::string(suffix);
}

std::optional<TemporaryFile> ParseTemporaryFileName(std::string_view name) {
  // ".", the file's name, the marker, the process number, "-", six letters or digits.
  if (name.size() < 2 || name.front() != '.') return std::nullopt;
  const std::size_t marker = name.rfind(kMarker);
  if (marker == std::string_view::npos || marker < 2) return std::nullopt;
  TemporaryFile t;
  t.file = std::string(name.substr(1, marker - 1));
  if (t.file.find('/') != std::string::npos || !IsOwnFileKind(t.file)) return std::nullopt;
  std::string_view rest = name.substr(marker + kMarker.size());
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash > 10) return std::nullopt;
  for (char c : rest.substr(0, dash)) {
    if (c < '0' || c > '9') return std::nullopt;
    t.pid = t.pid * 10 + (c - '0');
  }
  const std::string_view suffix = rest.substr(dash + 1);
  if (suffix.size() != kTemporarySuffix) return std::nullopt;
  for (char c : suffix) {
    if (!IsAlnum(c)) return std::nullopt;
  }
  return t;
}

bool IsTemporaryFileName(std::string_view name) {
  return ParseTemporaryFileName(name).has_value();
}

bool TemporaryWriterGone(const TemporaryFile& temporary) {
  return ProcessIsGone(temporary.pid);
}

void RemoveStaleTemporaryFiles(const fs::path& dir, long long now) {
  DIR* folder = ::opendir(dir.c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    const std::optional<TemporaryFile> temporary = ParseTemporaryFileName(name);
    // An emergency copy is offered at start, never removed unasked.
    if (!temporary || temporary->file == "ZELVORA.SAV" || !TemporaryWriterGone(*temporary))
      continue;
    const fs::path path = dir / std::string(name);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (static_cast<long long>(info.st_mtim.tv_sec) + kStaleAfterSeconds < now)
      ::unlink(path.c_str());
  }
  ::closedir(folder);
}

}  // namespace zelvora
