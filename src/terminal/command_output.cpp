/*
 * Converts the UTF-8 a command writes into the locale's character set on its way to standard
 * output and standard error. CommandOutput asks TextCharacterSet once; an empty answer leaves its
 * pointers null, so Text() and Errors() give std::cout and std::cerr themselves. Otherwise each
 * stream writes into a CharacterSetBuffer, whose Pass cuts the pending bytes at a character
 * boundary, has its converter translate them and puts the result into the target. Conversion
 * happens when the buffer fills, on a flush and at destruction.
 */
#include "terminal/command_output.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "base/cp437.h"
#include "terminal/internal/narrow_glyphs.h"

namespace zelvora {
namespace {

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

// The one character c gives in the conversion, "" when the conversion has none.
std::string Through(iconv_t conversion, char32_t c) {
  if (conversion == kNoConversion) return "";
  std::string utf8;
  AppendUtf8(utf8, c);
  char out[16];
  char* in = utf8.data();
  std::size_t inLeft = utf8.size();
  char* to = out;
  std::size_t outLeft = sizeof out;
  ::iconv(conversion, nullptr, nullptr, nullptr, nullptr);
  const std::size_t done = ::iconv(conversion, &in, &inLeft, &to, &outLeft);
  // Back to the initial shift state (for the sets that have one).
  const std::size_t reset = ::iconv(conversion, nullptr, nullptr, &to, &outLeft);
  // All or nothing: a character converted only in part, or a failed return to the initial state,
  // counts as not available, so that OneCharacter tries its next choice.
  if (done == static_cast<std::size_t>(-1) || reset == static_cast<std::size_t>(-1) ||
      inLeft != 0) {
    return "";
  }
  return std::string(out, static_cast<std::size_t>(to - out));
}

// Where a UTF-8 character that starts at the end of text (its lead byte among the last three
// bytes) is not complete yet: the length of the whole characters before it.
std::size_t WholeCharacters(std::string_view text) {
  // With "a" and the first two bytes of a three-byte character (61 E2 82), the lead E2 is found at
  // back 2; its length 3 exceeds 2, so 1 is returned. Three continuation bytes in a row give the
  // full size: their lead, if any, lies four back and is complete.
  const std::size_t size = text.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto b = static_cast<unsigned char>(text[size - back]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return length > back ? size - back : size;
  }
  return size;
}

}  // namespace

bool ShowsTextStyles(int fd) {
  if (::isatty(fd) != 1) return false;
  const char* noColour = std::getenv("NO_COLOR");
  if (noColour != nullptr && *noColour != '\0') return false;
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0' || std::strcmp(term, "dumb") == 0) return false;
  // With a status pointer setupterm returns an error for an unknown terminal; with a null one it
  // would end the program.
  int status = 0;
  if (setupterm(term, fd, &status) != OK) return false;
  const char* bold = tigetstr(const_cast<char*>("bold"));
  // tigetstr gives -1 for a name that is no string capability and null for one the terminal lacks.
  // The answer is worked out before del_curterm frees the entry.
  const bool hasBold = bold != nullptr && bold != reinterpret_cast<char*>(-1) && *bold != '\0';
  del_curterm(cur_term);
  return hasBold;
}

std::string TextCharacterSet() {
  const char* before = std::setlocale(LC_CTYPE, nullptr);
  // Copied, because the next setlocale may overwrite the string it returned.
  const std::string saved = before != nullptr ? before : "C";
  std::string charset;
  const char* name = std::setlocale(LC_CTYPE, "");
  if (name != nullptr && std::strcmp(name, "C") != 0 && std::strcmp(name, "POSIX") != 0) {
    charset = nl_langinfo(CODESET);
    if (charset == "UTF-8" || charset == "ANSI_X3.4-1968") charset.clear();
  }
  if (!charset.empty()) {
    // A trial opening, so that a converter is built only for a set iconv knows.
    const iconv_t known = ::iconv_open(charset.c_str(), "UTF-8");
    if (known == kNoConversion)
      charset.clear();
    else
      ::iconv_close(known);
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  return charset;
}

CharacterSetConverter::CharacterSetConverter(const std::string& charset)
    : exact_(::iconv_open(charset.c_str(), "UTF-8")),
      close_(::iconv_open((charset + "//TRANSLIT").c_str(), "UTF-8")) {}

CharacterSetConverter::~CharacterSetConverter() {
  if (exact_ != kNoConversion) ::iconv_close(exact_);
  if (close_ != kNoConversion) ::iconv_close(close_);
}

std::string CharacterSetConverter::OneCharacter(char32_t c) {
  // Must come before the exact conversion: ISO-8859-1 has these control characters and would let
  // them through.
  if (c >= 0x80 && c <= 0x9F) return "?";
  if (std::string own = Through(exact_, c); !own.empty()) return own;
  if (const char narrow = NarrowForm(c).ascii; narrow != '?') return std::string(1, narrow);
  // A transliteration of more than one character ("EUR" for €) would shift the columns.
  if (std::string close = Through(close_, c); close.size() == 1) return close;
  return "?";
}

std::string CharacterSetConverter::Convert(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[pos]);
    if (b < 0x80) {
      out += utf8[pos++];
      continue;
    }
    // DecodeUtf8 moves pos past the character; the loop relies on that to end.
    out += OneCharacter(DecodeUtf8(utf8, pos));
  }
  return out;
}

CharacterSetBuffer::CharacterSetBuffer(std::streambuf& target, const std::string& charset)
    : target_(target), converter_(charset) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

CharacterSetBuffer::~CharacterSetBuffer() {
  // No rest can come any more, so an incomplete character is converted as it stands.
  Pass(true);
  target_.pubsync();
}

bool CharacterSetBuffer::Pass(bool all) {
  const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  const std::size_t whole = all ? pending.size() : WholeCharacters(pending);
  const std::string out = converter_.Convert(pending.substr(0, whole));
  const bool passed = target_.sputn(out.data(), static_cast<std::streamsize>(out.size())) ==
                      static_cast<std::streamsize>(out.size());
  // The start of a character stays at the front for its rest.
  const std::size_t rest = pending.size() - whole;
  // pending points into buffer_, so the conversion has to be done by now, and the two ranges may
  // overlap. At most three bytes are kept, which leaves overflow room for its character.
  std::memmove(buffer_.data(), pending.data() + whole, rest);
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  pbump(static_cast<int>(rest));
  return passed;
}

CharacterSetBuffer::int_type CharacterSetBuffer::overflow(int_type c) {
  if (!Pass()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

// An incomplete character stays buffered even after a flush. The target is synced only if it took
// all the bytes.
int CharacterSetBuffer::sync() {
  const bool passed = Pass();
  return passed && target_.pubsync() == 0 ? 0 : -1;
}

CommandOutput::CommandOutput() {
  const std::string charset = TextCharacterSet();
  if (charset.empty()) return;
  // Converted text waits here, so bytes written straight to std::cout overtake it unless Text() is
  // flushed first.
  textBuffer_ = std::make_unique<CharacterSetBuffer>(*std::cout.rdbuf(), charset);
  errorBuffer_ = std::make_unique<CharacterSetBuffer>(*std::cerr.rdbuf(), charset);
  text_ = std::make_unique<std::ostream>(textBuffer_.get());
  errors_ = std::make_unique<std::ostream>(errorBuffer_.get());
  // As std::cerr: every message out at once.
  errors_->setf(std::ios::unitbuf);
}

CommandOutput::~CommandOutput() {
  if (text_) text_->flush();
  if (errors_) errors_->flush();
}

}  // namespace zelvora
