// Texts from outside the program (arguments, table cells, file names) as a message names them:
// nothing of them can act on the terminal that shows the message.
#pragma once

#include <string>
#include <string_view>

namespace zelvora {

// The UTF-8 text with every control character (U+0000-U+001F, U+007F, U+0080-U+009F) and every
// byte that is not part of valid UTF-8 written as an escape: tab, line feed and carriage
// return as \t \n \r, the others as \x and two lower-case hex digits of each byte ("\x1b",
// "\x00", "\xc2\x9b", "\xff"). Everything else stays as it is.
std::string MessageText(std::string_view utf8);

}  // namespace zelvora
