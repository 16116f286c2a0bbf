// Writing bytes straight to the terminal, around the screen library's own buffered output.
#pragma once

#include <string_view>

namespace zelvora {

// Writes all of bytes to the terminal fd. A long piece without line feeds, returns or tabs (a
// graph, a bitmap) goes out with the terminal's output processing switched off for the one
// write: the bytes that arrive are the same, and the kernel passes them on in one go instead of
// scanning them through its small output buffer (a 10 kB graph: about 25 instead of 100 µs);
// then the processor is yielded, so that the terminal gets them before other work.
void WriteToTerminal(int fd, std::string_view bytes);

}  // namespace zelvora
