// ZELVORA: a terminal program for the cost calculation of one book title.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "files/emergency_file.h"
#include "shell/startup.h"
#include "terminal/terminal_console.h"
#include "terminal/terminal_restore.h"

namespace {

// Told to end from outside (the terminal went away, a shutdown): the calculation that is not
// saved goes to ZELVORA.SAV before the terminal is restored. Runs inside the signal handler.
void SaveOnSignal(int signal) {
  if (signal == SIGHUP || signal == SIGTERM) zelvora::WriteEmergencyCopy();
}

constexpr const char* kUsage = "usage: zelvora [--help | --version]\n";

constexpr const char* kHelp =
    "usage: zelvora [--help | --version]\n"
    "\n"
    "ZELVORA calculates one book title: price, print run, discounts, production,\n"
    "royalties and other costs go in; revenue, contribution margin, profit, margins\n"
    "and ten break-even thresholds come out, recomputed at every entry.\n"
    "\n"
    "Start it in the folder that holds your calculation files (NAME.DAT) and the\n"
    "help text TOMPRENA.HLP; the report files TOMPRENA.DRK and TOMPRENA.TXT and the\n"
    "graph TOMPRENA.PNG are written there. The terminal needs 80 columns and 33 rows.\n"
    "\n"
    "Keys: F1 help, F2 title, F3/F7 graphs, F4 compute, F5 save, F6 load,\n"
    "F8 report, F9 per copy, F10 save and end, Tab detail items, PgUp/PgDn graph\n"
    "setting. Alt-1 ... Alt-0 work as F1 ... F10.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
      std::puts("zelvora " ZELVORA_VERSION);
      return 0;
    }
    std::fputs(kUsage, stderr);
    return 2;
  }
  // A working folder that is gone (or a path getcwd cannot give) is left empty: the start-up
  // reports it as failure 76 through the fatal error handler.
  std::error_code noFolder;
  std::filesystem::path dir = std::filesystem::current_path(noFolder);
  if (noFolder) dir.clear();
  zelvora::SetSignalHook(SaveOnSignal);
  zelvora::TerminalConsole console;
  zelvora::App app(console, dir);
  return zelvora::RunProgram(app);
}
