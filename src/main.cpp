// ZELVORA: a terminal program for the cost calculation of one book title.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "cli/command_line.h"
#include "cli/help_texts.h"
#include "files/emergency_file.h"
#include "shell/startup.h"
#include "terminal/command_output.h"
#include "terminal/terminal_console.h"
#include "terminal/terminal_restore.h"

namespace {

// Ended by a signal (the terminal went away, a shutdown, kill, a limit of the system, a crash):
// the calculation that is not saved goes to ZELVORA.SAV before the terminal is restored, whatever
// the signal. Runs inside the signal handler (and when the user ends the program from the
// message of a window that is too small). Returns whether a copy was written.
bool SaveOnSignal(int) {
  return zelvora::WriteEmergencyCopy();
}

}  // namespace

int main(int argc, char** argv) {
  const bool german = zelvora::GermanLocale();
  if (argc > 1) {
    // Texts in the locale's character set, CSV, TSV and JSON as UTF-8; bold marks only on a
    // terminal that has them, and not when NO_COLOR asks for text without styles.
    zelvora::CommandOutput output;
    zelvora::CommandStreams io{output.Text(), output.Errors(),
                               zelvora::ShowsTextStyles(STDOUT_FILENO), nullptr, &std::cout};
    return zelvora::RunCommandLine(argc, argv, io, german);
  }
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fputs(german ? "zelvora: Das Programm braucht ein Terminal (über ssh: ssh -t RECHNER "
                        "zelvora).\n"
                      : "zelvora: the program needs a terminal (over ssh: ssh -t HOST zelvora).\n",
               stderr);
  }
  // The working folder is named "." throughout the run: every file is reached relative to the
  // working directory, which the kernel holds open from the start, so that F5, F8 and the graphs
  // write into the folder wherever it is now, even after it was renamed or moved. A working
  // folder that is gone (or a path getcwd cannot give) is left empty: the start-up reports it as
  // failure 76 through the fatal error handler.
  std::error_code noFolder;
  const bool folderThere = !std::filesystem::current_path(noFolder).empty() && !noFolder;
  const std::filesystem::path dir = folderThere ? "." : "";
  zelvora::SetSignalHook(SaveOnSignal);
  int status = 0;
  std::string note;
  {
    zelvora::TerminalConsole console;
    zelvora::App app(console, dir);
    status = zelvora::RunProgram(app);
    // Without a terminal the missing colours are no news: that message is out already.
    if (::isatty(STDOUT_FILENO) == 1 || app.refusal != zelvora::App::StartRefusal::kNoColours) {
      note = zelvora::LeavingNote(app, std::getenv("TERM"), german);
    }
  }
  // After the terminal is restored, so that the line stays below the screen's last rows.
  std::fputs(note.c_str(), stderr);
  return status;
}
