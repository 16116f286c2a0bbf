// The command line's text output as the terminal shows it: bold only where the terminal has it,
// and the characters in the locale's character set. The commands write UTF-8; a locale with an
// 8-bit set (ISO-8859-1, -15) gets its own bytes (ü as 0xFC), as the full screen does there.
#pragma once

#include <iconv.h>

#include <array>
#include <iostream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace zelvora {

// Whether text written to fd may carry bold and colours: fd is a terminal, NO_COLOR is unset or
// empty, and TERM names a terminal whose terminfo entry has bold (not dumb, not unset, not one
// that terminfo does not know).
bool ShowsTextStyles(int fd);

// The character set text goes out in, when it is not UTF-8: the locale's (LC_ALL, LC_CTYPE, LANG)
// as nl_langinfo names it, "ISO-8859-1" say. "" keeps UTF-8: a UTF-8 locale, C and POSIX (which
// say nothing of the terminal, as for the full screen), an ASCII locale, a locale that is not
// installed, a set the system cannot convert into. The character type of the program stays as
// it was.
std::string TextCharacterSet();

// UTF-8 text in another character set, character by character. A character the set lacks
// becomes one close character (the box lines' and Greek letters' forms of the full screen, else
// the system's transliteration: “ as ", – as -), else "?"; so every character stays one, and the
// aligned columns stay aligned. Control characters of the 0x80-0x9F range, which an 8-bit
// terminal would act on, and invalid bytes become "?".
class CharacterSetConverter {
 public:
  explicit CharacterSetConverter(const std::string& charset);
  ~CharacterSetConverter();
  CharacterSetConverter(const CharacterSetConverter&) = delete;
  CharacterSetConverter& operator=(const CharacterSetConverter&) = delete;
  // The text, which holds whole characters only.
  std::string Convert(std::string_view utf8);

 private:
  std::string OneCharacter(char32_t c);
  iconv_t exact_;
  iconv_t close_;
};

// A stream buffer that takes UTF-8 and hands it to target in another character set; a
// character split between two writes waits for its rest. A failure of the target (a full disk,
// a closed output) fails the stream.
class CharacterSetBuffer : public std::streambuf {
 public:
  CharacterSetBuffer(std::streambuf& target, const std::string& charset);
  ~CharacterSetBuffer() override;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Converts and hands on what is buffered, but the start of a character whose rest is to come
  // (unless all: at the end it is no character).
  bool Pass(bool all = false);
  std::streambuf& target_;
  CharacterSetConverter converter_;
  std::array<char, 4096> buffer_{};
};

// Standard output and standard error for the command line's texts: std::cout and std::cerr
// themselves in UTF-8 and the C locale, else streams that convert into the locale's character
// set. Data that must stay UTF-8 (CSV, TSV, JSON) goes to std::cout directly.
class CommandOutput {
 public:
  CommandOutput();
  ~CommandOutput();
  CommandOutput(const CommandOutput&) = delete;
  CommandOutput& operator=(const CommandOutput&) = delete;
  std::ostream& Text() { return text_ ? *text_ : std::cout; }
  std::ostream& Errors() { return errors_ ? *errors_ : std::cerr; }

 private:
  std::unique_ptr<CharacterSetBuffer> textBuffer_, errorBuffer_;
  std::unique_ptr<std::ostream> text_, errors_;
};

}  // namespace zelvora
