#include "terminal/internal/terminal_input.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "base/cp437.h"
#include "base/program_end.h"
#include "terminal/internal/terminal_keys.h"
#include "terminal/terminal_restore.h"

namespace zelvora {
namespace {

// How long the rest of an escape sequence may take once its start has come: a key's sequence
// comes in one piece; a reply of the terminal (ESC [ ?, a control string) may come slowly over a
// remote connection, and must not fall apart into keys.
constexpr int kSequenceRestMs = 30;
constexpr int kReplyRestMs = 250;

// Whether bytes hold the start of a reply rather than only keys.
bool LooksLikeReply(std::string_view bytes) {
  for (std::string_view start : {"\x1b[?", "\x1b_", "\x1bP", "\x1b]", "\x1b^", "\x1bX"}) {
    if (bytes.find(start) != std::string_view::npos) return true;
  }
  return false;
}
// At most this many characters are gathered behind an Esc at once.
constexpr int kMaxGathered = 256;
// Ctrl-Z: typed in raw mode it is a byte like any other, and suspends the program.
constexpr wint_t kCtrlZ = 26;
constexpr wint_t kCtrlC = 3;

// Waits until fd is readable or the timeout (-1: none) has passed; false on timeout.
bool WaitReadable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  for (;;) {
    const int n = ::poll(&p, 1, timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    return n != 0;
  }
}

void QueueKeys(std::string_view bytes, KeyQueue& keys) {
  for (const KeyString& k : DecodeKeyBytes(bytes)) keys.Append(k);
}

}  // namespace

TerminalInput::TerminalInput(int fd) : fd_(fd), terminal_(::isatty(fd) == 1) {}

void TerminalInput::EndOfInput() const {
  // A terminal's input ends only when the terminal has gone away: handled as a hang-up.
  if (terminal_) RunSignalHookForHangUp();
  throw ProgramEnded{1};
}

bool TerminalInput::InputEnded() const {
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, 0) < 0) return errno != EINTR;
  if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
  if (p.revents & POLLIN) {
    // Readable with nothing to read: the end of input.
    int waiting = 0;
    return ::ioctl(fd_, FIONREAD, &waiting) == 0 && waiting == 0;
  }
  return false;
}

InputEvent TerminalInput::ReadCurses(int timeoutMs, KeyQueue& keys, ProbeReplies& replies) {
  wint_t ch = 0;
  wtimeout(stdscr, timeoutMs);
  const int r = wget_wch(stdscr, &ch);
  if (r == ERR) {
    if (InputEnded()) EndOfInput();
    return InputEvent::kNone;
  }
  if (r == KEY_CODE_YES) {
    if (static_cast<int>(ch) == KEY_RESIZE) return InputEvent::kResized;
    if (const auto key = KeyForCursesCode(static_cast<int>(ch))) keys.Append(*key);
    return InputEvent::kNone;
  }
  if (ch == 27) return ReadAfterEscape(keys, replies);
  if (ch == kCtrlZ) return InputEvent::kSuspend;
  if (ch == kCtrlC) return InputEvent::kInterrupt;
  if (const auto key = KeyForChar(static_cast<char32_t>(ch))) keys.Append(*key);
  return InputEvent::kNone;
}

InputEvent TerminalInput::ReadAfterEscape(KeyQueue& keys, ProbeReplies& replies) {
  // What follows an Esc at once belongs to it: a letter or digit with Alt, a reply of the
  // terminal, or a sequence the terminal description does not know (swallowed whole).
  std::string bytes = "\x1b";
  int keyCode = 0;
  for (int i = 0; i < kMaxGathered; ++i) {
    const int rest = LooksLikeReply(bytes) ? kReplyRestMs : kSequenceRestMs;
    wtimeout(stdscr, IncompleteEscape(bytes) ? rest : 0);
    wint_t ch = 0;
    const int r = wget_wch(stdscr, &ch);
    if (r == ERR) break;
    if (r == KEY_CODE_YES) {
      keyCode = static_cast<int>(ch);
      break;
    }
    AppendUtf8(bytes, static_cast<char32_t>(ch));
  }
  QueueKeys(replies.Take(bytes), keys);
  if (keyCode == KEY_RESIZE) return InputEvent::kResized;
  if (keyCode != 0) {
    if (const auto key = KeyForCursesCode(keyCode)) keys.Append(*key);
  }
  return InputEvent::kNone;
}

void TerminalInput::ReadPlain(int timeoutMs, KeyQueue& keys) {
  if (!WaitReadable(fd_, timeoutMs)) return;
  char buffer[256];
  ssize_t n;
  do {
    n = ::read(fd_, buffer, sizeof buffer);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) EndOfInput();
  QueueKeys(std::string_view(buffer, static_cast<std::size_t>(n)), keys);
}

}  // namespace zelvora
