/*
 * Reads a file through a POSIX descriptor into one string, and cuts such bytes into lines. The two
 * functions share no state, so the bytes to split may come from elsewhere.
 */
#include "files/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/program_end.h"

namespace zelvora {

std::string ReadWholeFile(const std::filesystem::path& path, const std::string& name) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FailureFromErrno(errno, "opening " + name);
  std::string bytes;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      // A signal cut in before any byte arrived, so the read is simply tried again.
      if (errno == EINTR) continue;
      // Saved first, because close may overwrite errno.
      const int err = errno;
      ::close(fd);
      throw FailureFromErrno(err, "reading " + name);
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

std::vector<std::string> SplitTextLines(std::string_view bytes, bool loneLfEndsLine) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || (loneLfEndsLine && c == '\n')) {
      lines.push_back(std::move(line));
      line.clear();
      open = false;
      // The LF of a CR LF pair is skipped here; otherwise it would begin the next line or, with
      // loneLfEndsLine, add an empty one.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
      open = true;
    }
  }
  // "a", CR, "b" gives two lines, while "a", CR gives one.
  if (open) lines.push_back(std::move(line));
  return lines;
}

}  // namespace zelvora
