// The plain-stream output: the text screen's rows as UTF-8 text on standard output (or in the
// locale's character set where the terminal uses another one), trailing blanks and empty rows at
// the end left out. Used without a terminal, and for the final screen left on the normal screen
// after the end.
#pragma once

#include "console/text_screen.h"

namespace zelvora {

class PlainOutput {
 public:
  explicit PlainOutput(int fd) : fd_(fd) {}

  // From now on the text goes out in the character set of the locale's character type, a
  // character it lacks in a close ASCII form.
  void UseLocaleCharacterSet() { localeCharset_ = true; }
  // Writes the screen's text now.
  void Print(const TextScreen& text);
  // Writes the screen's text when it has changed since it was last written.
  void PrintChanged(const TextScreen& text);

 private:
  int fd_;
  bool localeCharset_ = false;
  bool printed_ = false;
  unsigned long generation_ = 0;
  int rows_ = 0;
};

}  // namespace zelvora
