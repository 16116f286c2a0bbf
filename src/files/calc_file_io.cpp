#include "files/calc_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "base/file_check_result.h"
#include "base/program_end.h"
#include "files/file_check.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

std::string NameOf(const fs::path& file) {
  return file.filename().string();
}

// Closes a descriptor on every way out of a block.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the result of close.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd);
  }

 private:
  int fd_;
};

void WriteAll(int fd, std::string_view bytes, const std::string& where) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FailureFromErrno(errno, where);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// The permission bits a new file gets: those of the file it replaces, else 0666 less the umask.
mode_t ModeForNewFile(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Refuses to replace what could not be written in place: a read-only file, or a name that is
// a directory, a device or a pipe.
void CheckReplaceable(const fs::path& file) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) return;
    throw FailureFromErrno(errno, "creating " + NameOf(file));
  }
  const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  switch (BASFILETEST(dir, NameOf(file))) {
    case FileTestResult::Usable: return;
    case FileTestResult::ReadOnly:
      throw FailureWithNumber(FailureNumber::PermissionDenied, "creating " + NameOf(file));
    case FileTestResult::NoStatus:
      // A link that leads nowhere: the link itself is replaced.
      if (S_ISLNK(info.st_mode)) return;
      [[fallthrough]];
    default:
      throw FailureWithNumber(FailureNumber::PathFileAccessError, "creating " + NameOf(file));
  }
}

void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename has happened; a directory that cannot be synced changes nothing about that.
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::vector<FileLine> ReadFileLines(const fs::path& file, std::size_t maxLines) {
  const std::string where = "reading " + NameOf(file);
  // Non-blocking, so that a pipe put in the file's place cannot hang the program.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) throw FailureFromErrno(errno, where);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) throw FailureFromErrno(errno, where);
  if (!S_ISREG(info.st_mode)) {
    throw FailureWithNumber(FailureNumber::PathFileAccessError, where);
  }
  LineCollector collector(maxLines);
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FailureFromErrno(errno, where);
    }
    if (n == 0) break;
    if (!collector.Feed(std::string_view(buffer, static_cast<std::size_t>(n)))) break;
  }
  return collector.Finish();
}

FileCheck ReadCalculationFile(const fs::path& file, Calculation& calc) {
  return ApplyCalculationLines(ReadFileLines(file, kCalculationFileLines), calc);
}

fs::path WriteTemporaryFile(const fs::path& file, std::string_view bytes) {
  const std::string where = "writing " + NameOf(file);
  CheckReplaceable(file);
  const mode_t mode = ModeForNewFile(file);
  const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  // A hidden name, so that a temporary file left by a crash is never listed as a calculation.
  std::string pattern = (dir / ("." + NameOf(file) + ".XXXXXX")).string();
  FileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
  if (fd.get() < 0) throw FailureFromErrno(errno, "creating " + NameOf(file));
  const fs::path temporary = pattern;
  try {
    if (::fchmod(fd.get(), mode) != 0) throw FailureFromErrno(errno, where);
    WriteAll(fd.get(), bytes, where);
    if (::fsync(fd.get()) != 0) throw FailureFromErrno(errno, where);
    if (fd.Close() != 0) throw FailureFromErrno(errno, where);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  return temporary;
}

void ReplaceWithTemporary(const fs::path& temporary, const fs::path& file) {
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(temporary.c_str());
    throw FailureFromErrno(err, "writing " + NameOf(file));
  }
  SyncDirectory(file.parent_path().empty() ? fs::path(".") : file.parent_path());
}

void WriteCalculationFile(const fs::path& file, const Calculation& calc) {
  ReplaceWithTemporary(WriteTemporaryFile(file, CalculationFileText(calc)), file);
}

}  // namespace zelvora
