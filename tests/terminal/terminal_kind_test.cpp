/*
 * Puts tables of terminal names and environments to three questions: whether Alt-sends-escape is
 * understood, whether a multiplexer sits in between, and which keys the terminal keeps for itself.
 * Each environment is passed as an argument.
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
  // The xterm prefix alone must not decide: xterm-kitty is refused although xterm-256color above
  // is accepted.
  for (const char* term : {"xterm-kitty", "linux", "linux-16color", "dumb", ""}) {
    EXPECT_FALSE(KnowsMetaSendsEscape(term)) << term;
  }
}

TEST(TerminalKind, MultiplexersAreKnownByTheirVariablesOrTerm) {
  struct Case {
    TerminalEnvironment env;
    bool inside;
  };
  // One sign is enough: the first two rows count as inside by their second or third field despite
  // an xterm TERM, the next two by TERM alone.
  const Case cases[] = {
      {{"xterm-256color", "/tmp/tmux-0/default,123,0", "", "", "", "", ""}, true},
      {{"xterm", "", "1234.pts-0.host", "", "", "", ""}, true},
      {{"screen-256color", "", "", "", "", "", ""}, true},
      {{"tmux-256color", "", "", "", "", "", ""}, true},
      {{"xterm-256color", "", "", "7006", "truecolor", "", ""}, false},
      {{"linux", "", "", "", "", "", ""}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(InsideMultiplexer(c.env), c.inside) << c.env.term;
}

TEST(TerminalKind, TheKeysATerminalKeepsAreKnownByVteItsNameOrItsProcess) {
  struct Case {
    const char* name;
    const char* vte;
    const char* colorTerm;
    const char* gnomeScreen;
    const char* program;
    bool f1, f10, altT;
  };
  // The process name refines the VTE answer: with 7006 and truecolor alike, lxterminal gives up f1
  // but keeps altT, while an empty name gets GNOME Terminal's keys. Without a version, colorTerm
  // decides.
  const Case cases[] = {
      {"GNOME Terminal", "7006", "truecolor", "/org/gnome/Terminal/screen/1", "", true, true,
       false},
      {"GNOME Terminal by its process", "7006", "truecolor", "", "gnome-terminal-", true, true,
       false},
      {"xfce4-terminal", "7006", "truecolor", "", "xfce4-terminal", true, true, true},
      {"LXTerminal", "7006", "truecolor", "", "lxterminal", false, true, true},
      {"another terminal on VTE", "7006", "truecolor", "", "", true, true, false},
      {"older GNOME Terminal", "", "gnome-terminal", "", "", true, true, false},
      {"older xfce4-terminal", "", "xfce4-terminal", "", "", true, true, true},
      {"Konsole, kitty, alacritty", "", "truecolor", "", "", false, false, false},
      {"xterm", "", "", "", "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // TERM stays the same and the multiplexer fields stay empty, so only the last four fields can
    // make the rows differ.
    const TerminalEnvironment env{"xterm-256color", "",       "", c.vte, c.colorTerm,
                                  c.gnomeScreen,    c.program};
    const KeptKeys kept = KeysKeptBy(env);
    EXPECT_EQ(kept.f1, c.f1);
    EXPECT_EQ(kept.f10, c.f10);
    EXPECT_EQ(kept.altT, c.altT);
  }
}

}  // namespace
}  // namespace zelvora
