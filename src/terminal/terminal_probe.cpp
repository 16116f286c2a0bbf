#include "terminal/internal/terminal_probe.h"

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

std::string ProbeQueries(bool kittyQuery, bool cellSizeQuery) {
  std::string q;
  if (kittyQuery) q += "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
  if (cellSizeQuery) q += "\x1b[16t";
  q += "\x1b[c";
  return q;
}

std::string ProbeReplies::Take(std::string_view s) {
  std::string typed;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '\x1b' || i + 1 >= s.size()) {
      typed += s[i];
      ++i;
      continue;
    }
    const bool open = !Closed();
    const char kind = s[i + 1];
    if (kind == '_' && i + 2 < s.size() && s[i + 2] == 'G') {
      const std::size_t end = EndOfControlString(s, i + 2);
      if (end == std::string_view::npos) break;
      const std::string_view body = s.substr(i + 3, end - 2 - (i + 3));
      if (open && body.find(";OK") != std::string_view::npos) kitty_ = true;
      i = end;
      continue;
    }
    if (kind == '[') {
      const std::size_t end = EndOfCsi(s, i);
      if (end == std::string_view::npos) break;
      const std::string_view seq = s.substr(i, end - i);
      const char final = seq.back();
      if (final == 'c' && seq.size() > 3 && seq[2] == '?') {
        if (open) {
          for (int n : Numbers(seq.substr(3))) {
            if (n == 4) sixel_ = true;
          }
          answered_ = true;
        }
        i = end;
        continue;
      }
      if (final == 't' && seq.size() > 3 && seq[2] == '6') {
        const std::vector<int> n = Numbers(seq.substr(2));
        if (n.size() == 3 && n[0] == 6 && n[1] > 0 && n[2] > 0) {
          if (open) {
            cellHeight_ = n[1];
            cellWidth_ = n[2];
          }
          i = end;
          continue;
        }
      }
    }
    // Not a reply: a key's bytes.
    typed += s[i];
    ++i;
  }
  return typed;
}

}  // namespace zelvora
