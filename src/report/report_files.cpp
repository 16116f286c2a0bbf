#include "report/report_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "console/program_end.h"
#include "files/file_test.h"

namespace zelvora {
namespace {

constexpr int kReadOnly = 1;

}  // namespace

ReportFileWriter::ReportFileWriter(const std::filesystem::path& dir, const std::string& name)
    : path_(dir / name), name_(name) {
  // The file system would let a privileged user replace a read-only file; the user protected it,
  // so it is refused like any other write-protected file.
  if (BASFILETEST(dir, name) == kReadOnly) throw FailureFromErrno(EACCES, "creating " + name_);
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
  ReportLines lines;
  std::string line;
  bool open = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      lines.push_back(std::move(line));
      line.clear();
      open = false;
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
      open = true;
    }
  }
  if (open) lines.push_back(std::move(line));
  return lines;
}

ReportLines ReadReportLines(const std::filesystem::path& dir, const std::string& name) {
  const std::filesystem::path path = dir / name;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FailureFromErrno(errno, "opening " + name);
  std::string bytes;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      throw FailureFromErrno(err, "reading " + name);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return SplitReportLines(bytes);
}

}  // namespace zelvora
