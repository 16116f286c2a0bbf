// Input of the terminal: keys through ncursesw (with the Esc sequences its terminal description
// does not know, and the probe replies that arrive among the keys), or bytes from standard input
// when there is no screen. Decoded keys go into the key queue in the order they were typed.
#pragma once

#include "console/key_queue.h"
#include "terminal/internal/terminal_probe.h"

namespace zelvora {

// What else a read brought besides keys.
// kInterrupt: Ctrl-C, no key of the program's, which ends it only from the message of a window
// that is too small.
enum class InputEvent { kNone, kResized, kSuspend, kInterrupt };

class TerminalInput {
 public:
  explicit TerminalInput(int fd);

  // Reads through ncursesw what comes within timeoutMs (-1: waits until something comes): keys
  // into keys, replies to replies. Ctrl-Z asks for a suspend. Throws ProgramEnded{1} at the end
  // of input; on a terminal the hook set for SIGHUP runs first (the terminal has gone away).
  InputEvent ReadCurses(int timeoutMs, KeyQueue& keys, ProbeReplies& replies);

  // Reads the bytes standard input has within timeoutMs (-1: waits) and queues their keys.
  // Throws ProgramEnded{1} at the end of input, as ReadCurses.
  void ReadPlain(int timeoutMs, KeyQueue& keys);

 private:
  InputEvent ReadAfterEscape(KeyQueue& keys, ProbeReplies& replies);
  bool InputEnded() const;
  [[noreturn]] void EndOfInput() const;

  int fd_;
  bool terminal_;  // fd was a terminal when reading began
};

}  // namespace zelvora
