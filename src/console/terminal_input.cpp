// Input of TerminalConsole: keys from ncursesw, Esc sequences that the terminal description
// does not know, and bytes from standard input when there is no terminal.
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "base/cp437.h"
#include "base/program_end.h"
#include "console/terminal_keys.h"
#include "console/terminal_state.h"

namespace zelvora {
namespace {

// How long the rest of an escape sequence may take once its start has come.
constexpr int kSequenceRestMs = 30;
// At most this many characters are gathered behind an Esc at once.
constexpr int kMaxGathered = 64;

// Waits until fd is readable or the timeout (-1: none) has passed; false on timeout.
bool WaitReadable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  for (;;) {
    const int n = ::poll(&p, 1, timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    return n != 0;
  }
}

}  // namespace

bool TerminalState::InputEnded() const {
  pollfd p{inFd, POLLIN, 0};
  if (::poll(&p, 1, 0) < 0) return errno != EINTR;
  if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
  if (p.revents & POLLIN) {
    // Readable with nothing to read: the end of input.
    int waiting = 0;
    return ::ioctl(inFd, FIONREAD, &waiting) == 0 && waiting == 0;
  }
  return false;
}

std::optional<KeyString> TerminalState::ReadTerminalKey(int timeoutMs) {
  wint_t ch = 0;
  wtimeout(stdscr, timeoutMs);
  const int r = wget_wch(stdscr, &ch);
  if (r == ERR) {
    if (InputEnded()) throw ProgramEnded{1};
    return std::nullopt;
  }
  if (r == KEY_CODE_YES) {
    if (static_cast<int>(ch) == KEY_RESIZE) {
      OnResize();
      return std::nullopt;
    }
    return KeyForCursesCode(static_cast<int>(ch));
  }
  if (ch == 27) return ReadAfterEscape();
  return KeyForChar(static_cast<char32_t>(ch));
}

std::optional<KeyString> TerminalState::ReadAfterEscape() {
  // What follows an Esc at once belongs to it: a letter or digit with Alt, or a sequence the
  // terminal description does not know (swallowed whole).
  std::string bytes = "\x1b";
  std::optional<int> keyCode;
  for (int i = 0; i < kMaxGathered; ++i) {
    wtimeout(stdscr, IncompleteEscape(bytes) ? kSequenceRestMs : 0);
    wint_t ch = 0;
    const int r = wget_wch(stdscr, &ch);
    if (r == ERR) break;
    if (r == KEY_CODE_YES) {
      keyCode = static_cast<int>(ch);
      break;
    }
    AppendUtf8(bytes, static_cast<char32_t>(ch));
  }
  std::vector<KeyString> keys = DecodeKeyBytes(bytes);
  if (keyCode) {
    if (*keyCode == KEY_RESIZE) {
      OnResize();
    } else if (const auto key = KeyForCursesCode(*keyCode)) {
      keys.push_back(*key);
    }
  }
  if (keys.empty()) return std::nullopt;
  for (std::size_t i = keys.size(); i-- > 1;) pending.push_front(keys[i]);
  return keys.front();
}

std::optional<KeyString> TerminalState::ReadPlainKey(int timeoutMs) {
  if (!WaitReadable(inFd, timeoutMs)) return std::nullopt;
  char buffer[256];
  ssize_t n;
  do {
    n = ::read(inFd, buffer, sizeof buffer);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) throw ProgramEnded{1};
  std::vector<KeyString> keys =
      DecodeKeyBytes(std::string_view(buffer, static_cast<std::size_t>(n)));
  if (keys.empty()) return std::nullopt;
  for (std::size_t i = 1; i < keys.size(); ++i) pending.push_back(keys[i]);
  return keys.front();
}

}  // namespace zelvora
