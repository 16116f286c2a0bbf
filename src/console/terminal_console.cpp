#include "console/terminal_console.h"

#include <ctime>
#include <iostream>

#include "console/program_end.h"

namespace zelvora {

// Placeholder terminal until the ncursesw backend is built: reads bytes from standard input.
TerminalConsole::TerminalConsole() = default;
TerminalConsole::~TerminalConsole() {
  for (int r = 1; r <= screen_.Rows(); ++r) std::cout << screen_.RowText(r) << "\n";
}
KeyString TerminalConsole::ReadKey() {
  const int c = std::cin.get();
  if (c == EOF) throw ProgramEnded{1};
  return KeyString::Char(static_cast<unsigned char>(c));
}
std::optional<KeyString> TerminalConsole::PollKey() { return ReadKey(); }
LocalTime TerminalConsole::Now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
bool TerminalConsole::GraphicsAvailable() { return true; }
void TerminalConsole::Present() {}
bool TerminalConsole::PushKey(const KeyString&) { return false; }

}  // namespace zelvora
