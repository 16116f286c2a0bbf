/*
 * Finds the help file and reads it as lines from a single reused block. NextLine takes bytes from
 * the block and calls Fill when it is used up; position, block end and the pending CR stay in the
 * reader between calls, so a line may span blocks.
 */
#include "help/help_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/file_check_result.h"
#include "base/program_end.h"
#include "files/file_check.h"
#include "files/text_file.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBlockBytes = 64 * 1024;

// A help file is shown when it is a plain file the user may read; read-only is fine.
bool IsReadableHelpFile(const fs::path& file) {
  const int test = BASFILETEST(file.parent_path(), file.filename().string());
  if (test != FileTestResult::Usable && test != FileTestResult::ReadOnly) return false;
  return ::access(file.c_str(), R_OK) == 0;
}

}  // namespace

std::vector<std::string> SplitHelpLines(const std::string& bytes) {
  return SplitTextLines(bytes, true);
}

HelpFileReader::HelpFileReader(const fs::path& file) : name_(file.filename().string()) {
  // O_NONBLOCK lets the open of a pipe return at once, and O_NOCTTY keeps a terminal from becoming
  // the controlling one.
  fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) throw FailureFromErrno(errno, "opening " + name_);
  struct stat info {};
  // Checks the opened descriptor, not the path, which could name another file by now. It is closed
  // here because the destructor does not run when a constructor throws.
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw FailureWithNumber(FailureNumber::PathFileAccessError, "opening " + name_);
  }
  block_.resize(kBlockBytes);
}

HelpFileReader::~HelpFileReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool HelpFileReader::Fill() {
  for (;;) {
    const ssize_t n = ::read(fd_, block_.data(), block_.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FailureFromErrno(errno, "reading " + name_);
    }
    pos_ = 0;
    end_ = static_cast<std::size_t>(n);
    return n > 0;
  }
}

bool HelpFileReader::NextLine(std::string& line) {
  line.clear();
  // Tells a last line without a line end, which is returned, from the end of the file.
  bool open = false;  // bytes of this line have been taken
  for (;;) {
    if (pos_ == end_ && !Fill()) return open;
    while (pos_ < end_) {
      const char c = block_[pos_++];
      // NextLine returns at the CR, so its LF is met by the next call, perhaps in a new block.
      // Without the flag, CR LF would give an extra empty line.
      if (afterCr_) {
        afterCr_ = false;
        if (c == '\n') continue;  // the LF of a CR LF line end
      }
      if (c == '\r' || c == '\n') {
        afterCr_ = c == '\r';
        return true;
      }
      open = true;
      // Characters beyond the width are read but dropped, so a huge line needs no more memory.
      if (line.size() < static_cast<std::size_t>(kHelpLineWidth)) line += c;
    }
  }
}

std::vector<fs::path> HelpFilesBesideProgram() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  // Two levels up: /opt/z/bin/prog gives /opt/z.
  const fs::path above = program.parent_path().parent_path();
  return {above / "share" / "zelvora" / kHelpFileName, above / "data" / kHelpFileName};
}

std::optional<fs::path> FindHelpFile(const fs::path& dir) {
  const fs::path own = dir / kHelpFileName;
  if (IsReadableHelpFile(own)) return own;
  // The working folder has no help of its own: the copy installed with the program, if any.
  std::error_code error;
  // The link itself is tested, not its target, so a dangling link or an unreadable file found here
  // rules out the installed copy.
  if (!fs::exists(fs::symlink_status(own, error))) {
    for (const fs::path& beside : HelpFilesBesideProgram()) {
      if (IsReadableHelpFile(beside)) return beside;
    }
  }
  return std::nullopt;
}

}  // namespace zelvora
