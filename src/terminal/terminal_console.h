// TerminalConsole: the console on a real terminal through ncursesw. The 80-column text screen
// (43 rows while the program runs, 25 before and after) is drawn from the top left corner, only
// changed cells sent; the graphics page shows as a sixel or kitty bitmap where the terminal can,
// else in block characters. A window lower than the screen needs (80 × 33, or 80 × 25 for the
// 25-row screen), down to 24 rows, shows the rows around the cursor with the function-key rows
// at its bottom; the graph is drawn into the rows there are. A window smaller than 80 × 24 shows
// a message instead: keys typed then are dropped, but F10, Esc, q and Ctrl-C end the program as
// a hang-up would (exit status 1, the calculation not saved kept as the emergency copy). Keys are
// read in raw mode: the terminal's control keys are no keys, Ctrl-Z suspends. The questions whether
// the terminal shows bitmaps go out at start; the first screen does not wait for the replies, which
// are read among the keys. On the way out the terminal is restored and the final screen's text is
// left on the normal screen.
//
// Without a terminal on standard input and output (or without a usable terminal description)
// nothing is drawn: GraphicsAvailable() is false, keys are read as bytes from standard input (one
// key at a time without echo on a terminal), the end of input ends the run, and the screen's text
// goes to standard output.
#pragma once

#include <memory>

#include "console/console.h"

namespace zelvora {

struct TerminalBackend;

class TerminalConsole : public Console {
 public:
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Both present the screen first. ReadKey blocks; PollKey waits at most about 100 ms. A key
  // read at the end of input ends the run (ProgramEnded with status 1); when a terminal's input
  // ends, the hook set for SIGHUP runs first, as for a hang-up.
  KeyString ReadKey() override;
  std::optional<KeyString> PollKey() override;
  LocalTime Now() override;
  bool GraphicsAvailable() override;
  void SetGraphicsMode(bool on) override;
  void Present() override;
  // Queues a key ahead of the keys still to be typed; false when 16 are waiting.
  bool PushKey(const KeyString& key) override;

 private:
  std::unique_ptr<TerminalBackend> state_;
};

}  // namespace zelvora
