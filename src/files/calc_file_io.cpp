#include "files/calc_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <span>
#include <string>

#include "base/program_end.h"
#include "files/internal/file_descriptor.h"
#include "files/replace_files.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

}  // namespace

namespace {

// A file opened for reading (relative to folder, which may be AT_FDCWD): non-blocking, so that a
// pipe put in the file's place cannot hang the program. The descriptor, for a FileDescriptor;
// name is the file's name for the failure.
int OpenForReading(int folder, const char* file, std::string_view name) {
  const int fd = ::openat(folder, file, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) throw FailureFromErrno(errno, "reading " + std::string(name));
  return fd;
}

// Anything but a regular file fails with 75.
void CheckRegularFile(const FileDescriptor& fd, std::string_view name) {
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) throw FailureFromErrno(errno, "reading " + std::string(name));
  if (!S_ISREG(info.st_mode)) {
    throw FailureWithNumber(FailureNumber::PathFileAccessError, "reading " + std::string(name));
  }
}

// One read, again after a signal.
std::size_t ReadSome(const FileDescriptor& fd, std::string_view name, char* into, std::size_t n) {
  for (;;) {
    const ssize_t got = ::read(fd.get(), into, n);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw FailureFromErrno(errno, "reading " + std::string(name));
  }
}

// ReadCalculationFile on the file opened as file relative to folder.
FileCheck ReadCalculationFileAt(int folder, const char* file, std::string_view name,
                                Calculation& calc) {
  // The first bytes read whole and the lines taken where they lie, none copied: the same lines
  // as ReadFileLines gives, for the thousands of files of a table.
  char bytes[kCalculationFileBytes + 1];
  std::size_t size = 0;
  {
    const FileDescriptor fd(OpenForReading(folder, file, name));
    CheckRegularFile(fd, name);
    // A regular file gives less than asked only at its end: no read more to be told so.
    while (size < sizeof bytes) {
      const std::size_t wanted = sizeof bytes - size;
      const std::size_t n = ReadSome(fd, name, bytes + size, wanted);
      size += n;
      if (n < wanted) break;
    }
  }
  const std::string_view text(bytes, size);
  std::array<std::string_view, kCalculationFileLines> lines;
  std::size_t count = 0;
  std::size_t start = 0;
  // The next CR and the next LF, each found at a stretch.
  std::size_t cr = text.find('\r');
  std::size_t lf = text.find('\n');
  while (count < lines.size()) {
    const std::size_t pos = std::min(cr, lf);
    if (pos == std::string_view::npos) break;
    lines[count++] = text.substr(start, pos - start);
    start = pos + (pos == cr && lf == pos + 1 ? 2 : 1);
    if (cr < start) cr = text.find('\r', start);
    if (lf < start) lf = text.find('\n', start);
  }
  // Every byte a calculation file may hold, and one more, without its lines: none.
  if (count < lines.size() && size == sizeof bytes) return FileCheck::kNotCalculationFile;
  if (count < lines.size() && start < text.size()) lines[count++] = text.substr(start);
  return ApplyCalculationLines(std::span<const std::string_view>(lines.data(), count), calc);
}

}  // namespace

std::vector<FileLine> ReadFileLines(const fs::path& file, std::size_t maxLines, bool* cut) {
  const std::string name = file.filename().string();
  const FileDescriptor fd(OpenForReading(AT_FDCWD, file.c_str(), name));
  CheckRegularFile(fd, name);
  LineCollector collector(maxLines);
  char buffer[8192];
  // One byte more than a calculation file can hold tells a file that is none, however long.
  std::size_t taken = 0;
  for (;;) {
    const std::size_t room = kCalculationFileBytes + 1 - taken;
    if (room == 0) {
      if (cut != nullptr) *cut = true;
      break;
    }
    const std::size_t n = ReadSome(fd, name, buffer, std::min(sizeof buffer, room));
    if (n == 0) break;
    taken += n;
    if (!collector.Feed(std::string_view(buffer, n))) break;
  }
  return collector.Finish();
}

FileCheck ReadCalculationFile(const fs::path& file, Calculation& calc) {
  return ReadCalculationFileAt(AT_FDCWD, file.c_str(), file.filename().native(), calc);
}

FileCheck ReadCalculationFileIn(int folder, const std::string& name, Calculation& calc) {
  return ReadCalculationFileAt(folder, name.c_str(), name, calc);
}

void WriteCalculationFile(const fs::path& file, const Calculation& calc) {
  ReplaceFile(file, CalculationFileText(calc));
}

}  // namespace zelvora
