#include "report/report_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/file_check_result.h"
#include "base/program_end.h"
#include "files/file_check.h"
#include "files/text_file.h"

namespace zelvora {

ReportFileWriter::ReportFileWriter(const std::filesystem::path& dir, const std::string& name)
    : path_(dir / name), name_(name) {
  // The file system would let a privileged user replace a read-only file; the user protected it,
  // so it is refused like any other write-protected file.
  if (BASFILETEST(dir, name) == FileTestResult::ReadOnly)
    throw FailureFromErrno(EACCES, "creating " + name_);
  // Without a reader a named pipe would block the program for good; not blocking makes that a
  // failure like any other. The writes themselves block as usual.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd_ < 0) throw FailureFromErrno(errno, "creating " + name_);
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) < 0) {
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    throw FailureFromErrno(err, "creating " + name_);
  }
}

ReportFileWriter::~ReportFileWriter() {
  if (fd_ >= 0) ::close(fd_);
  if (!finished_) ::unlink(path_.c_str());
}

void ReportFileWriter::Fail(int err, const std::string& doing) {
  throw FailureFromErrno(err, doing + " " + name_);
}

void ReportFileWriter::WriteLines(const ReportLines& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno, "writing");
    }
    if (n == 0) Fail(ENOSPC, "writing");
    done += static_cast<std::size_t>(n);
  }
}

void ReportFileWriter::Finish() {
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail(errno, "closing");
  finished_ = true;
}

ReportLines SplitReportLines(const std::string& bytes) {
  return SplitTextLines(bytes, false);
}

ReportLines ReadReportLines(const std::filesystem::path& dir, const std::string& name) {
  return SplitReportLines(ReadWholeFile(dir / name, name));
}

}  // namespace zelvora
