/*
 * Connects the calculation text format to the disk. Reading goes in blocks from a descriptor into
 * a LineCollector until the wanted lines are complete, the file ends or the byte limit is passed;
 * only the last of these sets the cut flag, which ReadCalculationFile turns into a refusal before
 * calc is touched. Writing builds the whole text first and hands it to ReplaceFile.
 */
#include "files/calc_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "base/program_end.h"
#include "files/internal/file_descriptor.h"
#include "files/replace_files.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

}  // namespace

std::vector<FileLine> ReadFileLines(const fs::path& file, std::size_t maxLines, bool* cut) {
  const std::string where = "reading " + file.filename().string();
  // Non-blocking, so that a pipe put in the file's place cannot hang the program.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) throw FailureFromErrno(errno, where);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) throw FailureFromErrno(errno, where);
  // Checked on the open descriptor, not the name, so the answer holds for the very file that is
  // read below.
  if (!S_ISREG(info.st_mode)) {
    throw FailureWithNumber(FailureNumber::PathFileAccessError, where);
  }
  LineCollector collector(maxLines);
  char buffer[8192];
  // One byte more than a calculation file can hold tells a file that is none, however long.
  std::size_t taken = 0;
  for (;;) {
    // The limit is 8192 bytes: a file of exactly that size leaves room for 1 more, reads 0 and
    // ends normally, while a longer one delivers byte 8193 and is cut on the next round, unless
    // its lines were complete before.
    const std::size_t room = kCalculationFileBytes + 1 - taken;
    if (room == 0) {
      if (cut != nullptr) *cut = true;
      break;
    }
    const ssize_t n = ::read(fd.get(), buffer, std::min(sizeof buffer, room));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FailureFromErrno(errno, where);
    }
    if (n == 0) break;
    taken += static_cast<std::size_t>(n);
    if (!collector.Feed(std::string_view(buffer, static_cast<std::size_t>(n)))) break;
  }
  return collector.Finish();
}

FileCheck ReadCalculationFile(const fs::path& file, Calculation& calc) {
  bool cut = false;
  const std::vector<FileLine> lines = ReadFileLines(file, kCalculationFileLines, &cut);
  if (cut) return FileCheck::kNotCalculationFile;
  return ApplyCalculationLines(lines, calc);
}

void WriteCalculationFile(const fs::path& file, const Calculation& calc) {
  ReplaceFile(file, CalculationFileText(calc));
}

}  // namespace zelvora
