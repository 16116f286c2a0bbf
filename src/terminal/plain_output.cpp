#include "terminal/internal/plain_output.h"

#include <cstdio>
#include <string>

#include "terminal/internal/fd_write.h"

namespace zelvora {
namespace {

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

void PlainOutput::Print(const TextScreen& text) {
  int last = 0;
  for (int r = 1; r <= text.Rows(); ++r) {
    if (!TrimRight(text.RowText(r)).empty()) last = r;
  }
  std::string out;
  for (int r = 1; r <= last; ++r) out += TrimRight(text.RowText(r)) + "\n";
  std::fflush(stdout);
  WriteAll(fd_, out);
  printed_ = true;
  generation_ = text.Generation();
  rows_ = text.Rows();
}

void PlainOutput::PrintChanged(const TextScreen& text) {
  if (!printed_ || generation_ != text.Generation() || rows_ != text.Rows()) Print(text);
}

}  // namespace zelvora
