// Writing bytes to a file descriptor whole, around the screen library's own buffered output.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace zelvora {

// Writes all of bytes to fd, going on after interruptions; stops quietly when fd takes nothing.
inline void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace zelvora
