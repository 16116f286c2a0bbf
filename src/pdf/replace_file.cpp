#include "pdf/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "base/file_check_result.h"
#include "base/program_end.h"
#include "files/file_check.h"

namespace zelvora {
namespace {

constexpr int kNameTries = 100;

// A file descriptor that is closed when it goes away.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Creates a new file ".NAME.XXXXXX" in dir that did not exist before: O_EXCL refuses any file or
// link already there, O_NOFOLLOW makes sure no link is followed.
std::filesystem::path CreateTemporary(const std::filesystem::path& dir, const std::string& name,
                                      Descriptor& out) {
  static std::mt19937_64 random{std::random_device{}()};
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    std::string suffix(6, '0');
    for (char& c : suffix) c = kDigits[random() % 36];
    const std::filesystem::path path = dir / ("." + name + "." + suffix);
    out.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out.fd >= 0) return path;
    if (errno != EEXIST) throw FailureFromErrno(errno, "creating " + name);
  }
  throw FailureFromErrno(EEXIST, "creating " + name);
}

void WriteAll(int fd, std::string_view bytes, const std::string& name) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FailureFromErrno(errno, "writing " + name);
    }
    if (n == 0) throw FailureFromErrno(ENOSPC, "writing " + name);
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

void ReplaceFile(const std::filesystem::path& dir, const std::string& name,
                 std::string_view bytes) {
  // The user protected the file: it is refused as write-protected, even where the directory
  // would let it be replaced.
  struct stat st {};
  if (::lstat((dir / name).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      BASFILETEST(dir, name) == FileTestResult::ReadOnly) {
    throw FailureFromErrno(EACCES, "creating " + name);
  }
  Descriptor file;
  const std::filesystem::path temporary = CreateTemporary(dir, name, file);
  try {
    WriteAll(file.fd, bytes, name);
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) throw FailureFromErrno(errno, "closing " + name);
    if (::rename(temporary.c_str(), (dir / name).c_str()) != 0) {
      throw FailureFromErrno(errno, "replacing " + name);
    }
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
}

}  // namespace zelvora
