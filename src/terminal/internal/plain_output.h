// The plain-stream output: the text screen's rows as UTF-8 text on standard output, trailing
// blanks and empty rows at the end left out. Used without a terminal, and for the final screen
// left on the normal screen after the end.
#pragma once

#include "console/text_screen.h"

namespace zelvora {

class PlainOutput {
 public:
  explicit PlainOutput(int fd) : fd_(fd) {}

  // Writes the screen's text now.
  void Print(const TextScreen& text);
  // Writes the screen's text when it has changed since it was last written.
  void PrintChanged(const TextScreen& text);

 private:
  int fd_;
  bool printed_ = false;
  unsigned long generation_ = 0;
  int rows_ = 0;
};

}  // namespace zelvora
