// Writing bytes to a file descriptor whole, with nothing but write(2), so that a signal handler
// may call it too.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace zelvora {

// Writes all of bytes to fd, going on after interruptions. false when fd takes no more: errno
// says why (ENOSPC where a write took nothing).
inline bool WriteAllBytes(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace zelvora
