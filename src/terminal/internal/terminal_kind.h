// What the environment tells of the terminal the program runs in: whether it sits inside a
// multiplexer (tmux, GNU screen), whether it keeps F1 or F10 for its own menus, and whether it is
// sent the mode in which Alt sends Esc before the key.
#pragma once

#include <string>
#include <string_view>

namespace zelvora {

struct TerminalEnvironment {
  std::string term;        // TERM
  std::string tmux;        // TMUX, set inside tmux
  std::string sty;         // STY, set inside GNU screen
  std::string vteVersion;  // VTE_VERSION, set by the terminals built on VTE
  std::string colorTerm;   // COLORTERM, which some terminals set to their own name
};

// The variables of the running program.
TerminalEnvironment CurrentTerminalEnvironment();

// Inside tmux or GNU screen: TMUX or STY set, or TERM screen* or tmux*. They take a control
// string they do not know (the kitty graphics query) as the pane's title.
bool InsideMultiplexer(const TerminalEnvironment& env);

// The terminal keeps F10 (and mostly F1) for its menu and help: the terminals built on VTE
// (GNOME Terminal, xfce4-terminal, LXTerminal; the VTE library sets VTE_VERSION for the program
// it starts), and xfce4-terminal and GNOME Terminal before 3.14, which name themselves in
// COLORTERM. Alt-1 and Alt-0 stand in.
bool KeepsFunctionKeys(const TerminalEnvironment& env);

// Whether the terminal of this TERM name is sent xterm's mode in which Alt sends Esc before the
// key (CSI ? 1036 h): every terminal that parses the control sequence, which ignores a mode it
// does not know. Not kitty (xterm-kitty), which always sends Esc and reports the mode as unknown,
// nor the Linux console, whose keyboard sets Alt on its own.
bool KnowsMetaSendsEscape(std::string_view term);

}  // namespace zelvora
