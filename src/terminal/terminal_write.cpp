#include "terminal/terminal_write.h"

#include <sched.h>
#include <termios.h>

#include "terminal/fd_write.h"

namespace zelvora {
namespace {

// Below this the output processing costs nothing worth two mode changes.
constexpr std::size_t kLongWrite = 2048;

bool ProcessingChangesNothing(std::string_view bytes) {
  return bytes.find_first_of("\n\r\t") == std::string_view::npos;
}

}  // namespace

void WriteToTerminal(int fd, std::string_view bytes) {
  termios mode{};
  // Only plain processing (line feeds, returns, tabs) may be skipped: a terminal set to change
  // letters or to add fill characters keeps it.
  const bool skip = bytes.size() >= kLongWrite && ::tcgetattr(fd, &mode) == 0 &&
                    (mode.c_oflag & OPOST) != 0 && (mode.c_oflag & (OLCUC | OFILL)) == 0 &&
                    ProcessingChangesNothing(bytes);
  if (!skip) {
    WriteAll(fd, bytes);
    return;
  }
  termios raw = mode;
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  const bool switched = ::tcsetattr(fd, TCSANOW, &raw) == 0;
  WriteAll(fd, bytes);
  if (switched) ::tcsetattr(fd, TCSANOW, &mode);
  // The kernel hands the bytes on to the terminal in a worker of its own, which may have to wait
  // for this processor: let it run now, before the program goes on to other work (the PNG after
  // a graph), so that the picture does not wait for that.
  ::sched_yield();
}

}  // namespace zelvora
