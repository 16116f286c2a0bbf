/*
 * Checks three decisions about the terminal in use, made from its TERM name alone or from a
 * TerminalEnvironment of variables, with no terminal opened.
 */
#include "terminal/internal/terminal_kind.h"

#include <gtest/gtest.h>

namespace zelvora {
namespace {

TEST(TerminalKind, AltSendsEscapeIsAskedOfEveryTerminalButKittyAndTheConsole) {
  for (const char* term : {"xterm", "xterm-256color", "mlterm", "tmux-256color", "screen",
                           "rxvt-unicode-256color", "st-256color", "alacritty", "vt340"}) {
    EXPECT_TRUE(KnowsMetaSendsEscape(term)) << term;
  }
  // Besides kitty and the console, "dumb" and an empty name must give false too. "linux-16color"
  // shows that a longer form of the console's name counts as the console.
  for (const char* term : {"xterm-kitty", "linux", "linux-16color", "dumb", ""}) {
    EXPECT_FALSE(KnowsMetaSendsEscape(term)) << term;
  }
}

TEST(TerminalKind, MultiplexersAreKnownByTheirVariablesOrTerm) {
  struct Case {
    TerminalEnvironment env;
    bool inside;
  };
  // One sign is enough: the first row counts through its second value although TERM is plain
  // xterm-256color, the third through its name alone.
  const Case cases[] = {
      {{"xterm-256color", "/tmp/tmux-0/default,123,0", "", "", ""}, true},
      {{"xterm", "", "1234.pts-0.host", "", ""}, true},
      {{"screen-256color", "", "", "", ""}, true},
      {{"tmux-256color", "", "", "", ""}, true},
      {{"xterm-256color", "", "", "7006", "truecolor"}, false},
      {{"linux", "", "", "", ""}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(InsideMultiplexer(c.env), c.inside) << c.env.term;
}

TEST(TerminalKind, TerminalsThatKeepF10AreKnownByVteOrTheirName) {
  struct Case {
    const char* vte;
    const char* colorTerm;
    bool keeps;
  };
  // "truecolor" stands in a row that keeps F10 and in one that does not, so there the VTE version
  // decides.
  const Case cases[] = {
      {"7006", "truecolor", true},   // GNOME Terminal, xfce4-terminal and LXTerminal on VTE
      {"", "gnome-terminal", true},  // older GNOME Terminal
      {"", "xfce4-terminal", true},  // older xfce4-terminal
      {"", "truecolor", false},      // Konsole, kitty, alacritty
      {"", "", false},               // xterm
  };
  for (const Case& c : cases) {
    // TERM is the same for every row and so cannot explain a difference.
    const TerminalEnvironment env{"xterm-256color", "", "", c.vte, c.colorTerm};
    EXPECT_EQ(KeepsFunctionKeys(env), c.keeps) << c.vte << " " << c.colorTerm;
  }
}

}  // namespace
}  // namespace zelvora
