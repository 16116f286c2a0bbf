#include "terminal/internal/terminal_kind.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zelvora {
namespace {

// Unset reads as empty, since a std::string must not be built from null.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The name (comm) and parent of process pid from /proc; false when it cannot be read.
bool ReadProcess(long pid, std::string& name, long& parent) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return false;
  // "pid (name) state ppid ...": the name may hold blanks and parentheses, so up to the last ')'.
  const std::size_t open = stat.find('('), close = stat.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  name = stat.substr(open + 1, close - open - 1);
  std::istringstream rest(stat.substr(close + 1));
  std::string state;
  return static_cast<bool>(rest >> state >> parent);
}

// The VTE terminal known by name among the processes above this one (a shell or two between).
std::string TerminalProgram() {
  constexpr int kLevels = 8;
  long pid = static_cast<long>(::getppid());
  for (int level = 0; level < kLevels && pid > 1; ++level) {
    std::string name;
    long parent = 0;
    if (!ReadProcess(pid, name, parent)) break;
    for (std::string_view known : {"xfce4-terminal", "lxterminal", "gnome-terminal-"}) {
      if (name == known) return name;
    }
    pid = parent;
  }
  return "";
}

}  // namespace

TerminalEnvironment CurrentTerminalEnvironment() {
  TerminalEnvironment env{Variable("TERM"),      Variable("TMUX"),
                          Variable("STY"),       Variable("VTE_VERSION"),
                          Variable("COLORTERM"), Variable("GNOME_TERMINAL_SCREEN"),
                          std::string()};
  if (!env.vteVersion.empty()) env.program = TerminalProgram();
  return env;
}

// The TERM prefixes still match over ssh, which by default forwards TERM but not TMUX or STY.
bool InsideMultiplexer(const TerminalEnvironment& env) {
  return !env.tmux.empty() || !env.sty.empty() || env.term.starts_with("screen") ||
         env.term.starts_with("tmux");
}

KeptKeys KeysKeptBy(const TerminalEnvironment& env) {
  const bool gnome = !env.gnomeTerminalScreen.empty() || env.program == "gnome-terminal-" ||
                     env.colorTerm == "gnome-terminal";
  const bool xfce = env.program == "xfce4-terminal" || env.colorTerm == "xfce4-terminal";
  if (xfce) return {true, true, true};
  if (gnome) return {true, true, false};
  if (env.vteVersion.empty()) return {};
  if (env.program == "lxterminal") return {false, true, true};
  return {true, true, false};  // another terminal on VTE: its F1 and F10 are taken most often
}

// Prefixes catch variants: "linux-16color" gives false, "xterm-256color" true.
bool KnowsMetaSendsEscape(std::string_view term) {
  return !term.empty() && term != "dumb" && !term.starts_with("xterm-kitty") &&
         !term.starts_with("linux");
}

}  // namespace zelvora
