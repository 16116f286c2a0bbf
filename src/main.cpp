// ZELVORA: a terminal program for the cost calculation of one book title.
#include <filesystem>

#include "console/terminal_console.h"
#include "shell/app.h"

int main() {
  zelvora::TerminalConsole console;
  zelvora::App app(console, std::filesystem::current_path());
  return zelvora::RunProgram(app);
}
