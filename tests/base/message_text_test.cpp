// Texts from outside as messages name them: control characters and broken UTF-8 escaped, every
// other character kept.
#include "base/message_text.h"

#include <gtest/gtest.h>

namespace zelvora {
namespace {

TEST(MessageText, ControlCharactersAndBrokenBytesAreEscaped) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"Ladenpreis", "Ladenpreis"},
      {"Bücher ÄÖÜß €", "Bücher ÄÖÜß €"},
      {"\x1b[2J\x1b]0;pwned\x07", "\\x1b[2J\\x1b]0;pwned\\x07"},
      {"a\rb\nc\td", "a\\rb\\nc\\td"},
      {std::string("A\0B", 3), "A\\x00B"},
      {"\x7f", "\\x7f"},
      {"\xc2\x9b"
       "31m",
       "\\xc2\\x9b31m"},                 // U+009B, the one-character CSI
      {"\x9b", "\\x9b"},                 // a lone continuation byte
      {"\xff\xfe", "\\xff\\xfe"},        // no UTF-8 at all
      {"\xc3", "\\xc3"},                 // cut off
      {"\xc0\x9b", "\\xc0\\x9b"},        // an overlong form
      {"\xe2\x82", "\\xe2\\x82"},        // cut off in a three-byte character
      {"\xef\xbf\xbd", "\xef\xbf\xbd"},  // U+FFFD itself is a character
      {"\\x1b", "\\x1b"},                // a backslash stays as it is
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageText(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace zelvora
