/*
 * Guesses the terminal's traits from environment variables alone; the predicates look only at the
 * values passed in.
 */
#include "terminal/internal/terminal_kind.h"

#include <cstdlib>

namespace zelvora {
namespace {

// Unset reads as empty, since a std::string must not be built from null.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

TerminalEnvironment CurrentTerminalEnvironment() {
  return {Variable("TERM"), Variable("TMUX"), Variable("STY"), Variable("VTE_VERSION"),
          Variable("COLORTERM")};
}

// The TERM prefixes still match over ssh, which by default forwards TERM but not TMUX or STY.
bool InsideMultiplexer(const TerminalEnvironment& env) {
  return !env.tmux.empty() || !env.sty.empty() || env.term.starts_with("screen") ||
         env.term.starts_with("tmux");
}

bool KeepsFunctionKeys(const TerminalEnvironment& env) {
  if (!env.vteVersion.empty()) return true;
  for (std::string_view own : {"gnome-terminal", "xfce4-terminal"}) {
    if (env.colorTerm == own) return true;
  }
  return false;
}

// Prefixes catch variants: "linux-16color" gives false, "xterm-256color" true.
bool KnowsMetaSendsEscape(std::string_view term) {
  return !term.empty() && term != "dumb" && !term.starts_with("xterm-kitty") &&
         !term.starts_with("linux");
}

}  // namespace zelvora
