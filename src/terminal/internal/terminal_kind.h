// What the environment tells of the terminal the program runs in: whether it sits inside a
// multiplexer (tmux, GNU screen), whether it keeps F1 or F10 for its own menus, and whether it is
// sent the mode in which Alt sends Esc before the key.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace zelvora {

struct TerminalEnvironment {
  std::string term;                 // TERM
  std::string tmux;                 // TMUX, set inside tmux
  std::string sty;                  // STY, set inside GNU screen
  std::string vteVersion;           // VTE_VERSION, set by the terminals built on VTE
  std::string colorTerm;            // COLORTERM, which some terminals set to their own name
  std::string gnomeTerminalScreen;  // GNOME_TERMINAL_SCREEN, set by GNOME Terminal
  // Where VTE_VERSION is set: the name of the first process above the program that is a VTE
  // terminal known by name ("xfce4-terminal", "lxterminal", "gnome-terminal-"), else "".
  std::string program;
};

// The variables of the running program.
TerminalEnvironment CurrentTerminalEnvironment();

// Inside tmux or GNU screen: TMUX or STY set, or TERM screen* or tmux*. They take a control
// string they do not know (the kitty graphics query) as the pane's title.
bool InsideMultiplexer(const TerminalEnvironment& env);

// The keys the terminal keeps for its menu and help: the terminals built on VTE (the VTE library
// sets VTE_VERSION for the program it starts) keep F1 and F10, xfce4-terminal also Alt-T (its
// Terminal menu), LXTerminal F10 and Alt-T (its Tabs menu) but not F1; xfce4-terminal and GNOME
// Terminal before 3.14 name themselves in COLORTERM. Alt-1, Alt-0 and Ctrl-K stand in.
KeptKeys KeysKeptBy(const TerminalEnvironment& env);

// Whether the terminal of this TERM name is sent xterm's mode in which Alt sends Esc before the
// key (CSI ? 1036 h): every terminal that parses the control sequence, which ignores a mode it
// does not know. Not kitty (xterm-kitty), which always sends Esc and reports the mode as unknown,
// nor the Linux console, whose keyboard sets Alt on its own.
bool KnowsMetaSendsEscape(std::string_view term);

}  // namespace zelvora
