#include "terminal/terminal_probe.h"

#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace zelvora {
namespace {

// The numbers of a parameter string "62;4;22".
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers;
  int value = 0;
  bool any = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      if (value > 100000) value = 100000;
      any = true;
    } else {
      if (any) numbers.push_back(value);
      value = 0;
      any = false;
    }
  }
  if (any) numbers.push_back(value);
  return numbers;
}

// Where a control string begun at start (ESC _ or ESC P) ends, behind its ESC \; npos when it
// has not ended yet.
std::size_t EndOfControlString(std::string_view s, std::size_t start) {
  const std::size_t st = s.find("\x1b\\", start);
  return st == std::string_view::npos ? st : st + 2;
}

// Where a CSI sequence begun at start ends, behind its final byte; npos when incomplete.
std::size_t EndOfCsi(std::string_view s, std::size_t start) {
  for (std::size_t i = start + 2; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x40 && c <= 0x7E) return i + 1;
    if (c < 0x20) return i;  // not a reply: leave the rest to the key decoder
  }
  return std::string_view::npos;
}

}  // namespace

std::string ProbeQueries(bool withGraphicsQueries) {
  std::string q;
  if (withGraphicsQueries) {
    q += "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
    q += "\x1b[16t";
  }
  q += "\x1b[c";
  return q;
}

ProbeResult ParseProbeReplies(std::string_view s) {
  ProbeResult result;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '\x1b' || i + 1 >= s.size()) {
      if (result.answered || s[i] != '\x1b') result.typedAhead += s[i];
      ++i;
      continue;
    }
    const char kind = s[i + 1];
    if (kind == '_' && i + 2 < s.size() && s[i + 2] == 'G') {
      const std::size_t end = EndOfControlString(s, i + 2);
      if (end == std::string_view::npos) break;
      const std::string_view body = s.substr(i + 3, end - 2 - (i + 3));
      if (!result.answered && body.find(";OK") != std::string_view::npos) result.kitty = true;
      i = end;
      continue;
    }
    if (kind == '[') {
      const std::size_t end = EndOfCsi(s, i);
      if (end == std::string_view::npos) break;
      const std::string_view seq = s.substr(i, end - i);
      const char final = seq.back();
      if (final == 'c' && seq.size() > 3 && seq[2] == '?') {
        for (int n : Numbers(seq.substr(3))) {
          if (n == 4) result.sixel = true;
        }
        result.answered = true;
        i = end;
        continue;
      }
      if (final == 't' && seq.size() > 3 && seq[2] == '6') {
        const std::vector<int> n = Numbers(seq.substr(2));
        if (n.size() == 3 && n[0] == 6 && n[1] > 0 && n[2] > 0) {
          result.cellHeight = n[1];
          result.cellWidth = n[2];
          i = end;
          continue;
        }
      }
    }
    // Not a reply: a key's bytes.
    result.typedAhead += s[i];
    ++i;
  }
  return result;
}

ProbeResult ProbeTerminal(int inFd, int outFd, bool withGraphicsQueries,
                          std::chrono::milliseconds timeout) {
  termios saved{};
  if (::tcgetattr(inFd, &saved) != 0) return {};
  termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(inFd, TCSANOW, &raw) != 0) return {};

  const std::string queries = ProbeQueries(withGraphicsQueries);
  std::size_t sent = 0;
  while (sent < queries.size()) {
    const ssize_t n = ::write(outFd, queries.data() + sent, queries.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }

  std::string received;
  ProbeResult result;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (sent == queries.size()) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(inFd, &readable);
    timeval tv{static_cast<time_t>(left.count() / 1000000),
               static_cast<suseconds_t>(left.count() % 1000000)};
    const int ready = ::select(inFd + 1, &readable, nullptr, nullptr, &tv);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[512];
    const ssize_t n = ::read(inFd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    received.append(buffer, static_cast<std::size_t>(n));
    result = ParseProbeReplies(received);
    if (result.answered) break;
  }
  if (!result.answered) result = ParseProbeReplies(received);
  ::tcsetattr(inFd, TCSANOW, &saved);
  return result;
}

}  // namespace zelvora
