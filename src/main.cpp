// ZELVORA: a terminal program for the cost calculation of one book title.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "cli/command_line.h"
#include "cli/help_texts.h"
#include "shell/startup.h"
#include "terminal/terminal_console.h"

int main(int argc, char** argv) {
  const bool german = zelvora::GermanLocale();
  if (argc > 1) {
    zelvora::CommandStreams io{std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1};
    return zelvora::RunCommandLine(argc, argv, io, german);
  }
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fputs(german ? "zelvora: Das Programm braucht ein Terminal (über ssh: ssh -t RECHNER "
                        "zelvora).\n"
                      : "zelvora: the program needs a terminal (over ssh: ssh -t HOST zelvora).\n",
               stderr);
  }
  zelvora::TerminalConsole console;
  zelvora::App app(console, std::filesystem::current_path());
  return zelvora::RunProgram(app);
}
