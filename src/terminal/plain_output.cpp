/*
 * Writes a text screen to a file descriptor as lines without trailing blanks or trailing empty
 * rows, and remembers the generation and row count written so that PrintChanged can skip an
 * unchanged screen.
 */
#include "terminal/internal/plain_output.h"

#include <climits>
#include <cstdio>
#include <cwchar>
#include <string>

#include "base/cp437.h"
#include "base/fd_write.h"
#include "terminal/internal/narrow_glyphs.h"

namespace zelvora {
namespace {

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// UTF-8 text in the locale's character set.
std::string InLocaleCharacterSet(const std::string& utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t c = DecodeUtf8(utf8, pos);
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t n = std::wcrtomb(bytes, static_cast<wchar_t>(c), &state);
    // The locale has no bytes for this character: its ASCII form goes out instead and the
    // conversion continues.
    if (n == static_cast<std::size_t>(-1)) {
      out += NarrowForm(c).ascii;
    } else {
      out.append(bytes, n);
    }
  }
  return out;
}

}  // namespace

void PlainOutput::Print(const TextScreen& text) {
  int last = 0;
  for (int r = 1; r <= text.Rows(); ++r) {
    // With text only in rows 1 and 3, last becomes 3 and row 2 stays as an empty line.
    if (!TrimRight(text.RowText(r)).empty()) last = r;
  }
  std::string out;
  for (int r = 1; r <= last; ++r) out += TrimRight(text.RowText(r)) + "\n";
  if (localeCharset_) out = InLocaleCharacterSet(out);
  // WriteAllBytes bypasses stdio's buffer, so text waiting there must go out first to keep its
  // order.
  std::fflush(stdout);
  WriteAllBytes(fd_, out);
  printed_ = true;
  generation_ = text.Generation();
  rows_ = text.Rows();
}

void PlainOutput::PrintChanged(const TextScreen& text) {
  if (!printed_ || generation_ != text.Generation() || rows_ != text.Rows()) Print(text);
}

}  // namespace zelvora
