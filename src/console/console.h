// Console: the program's only door to the machine: the text screen, the keyboard, the clock, the
// graphics page and the presentation of either on the display. VirtualConsole serves the tests;
// TerminalConsole shows everything in a real terminal.
#pragma once

#include <optional>

#include "console/graphics_page.h"
#include "console/key_string.h"
#include "console/text_screen.h"

namespace zelvora {

// Date and time of day from the clock.
struct LocalTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

// The keys the terminal keeps for its own help and menus (xfce4-terminal F1, F10 and Alt-T), so
// that the program names the second way to them: Alt-1, Alt-0, Ctrl-K.
struct KeptKeys {
  bool f1 = false;
  bool f10 = false;
  bool altT = false;
};

class Console {
 public:
  virtual ~Console() = default;

  TextScreen& Screen() { return screen_; }
  const TextScreen& Screen() const { return screen_; }
  GraphicsPage& Graphics() { return graphics_; }
  const GraphicsPage& Graphics() const { return graphics_; }

  // Presents the screen, then waits for one key.
  virtual KeyString ReadKey() = 0;
  // Presents the screen, then returns a key that arrives within a short time (at most about
  // 100 ms), or none.
  virtual std::optional<KeyString> PollKey() = 0;
  virtual LocalTime Now() = 0;
  // Whether the display can show the 640 × 480 16-colour graphics page at all.
  virtual bool GraphicsAvailable() = 0;
  // Switches the display between the text screen and the graphics page.
  virtual void SetGraphicsMode(bool on) { graphicsMode_ = on; }
  bool InGraphicsMode() const { return graphicsMode_; }
  // Brings the display up to date with the text screen (or the graphics page).
  virtual void Present() = 0;
  // Puts a key into the keyboard queue, as if it had been typed; false when the queue is full.
  virtual bool PushKey(const KeyString& key) = 0;
  const KeptKeys& KeysTheTerminalKeeps() const { return keptKeys_; }
  void SetKeysTheTerminalKeeps(const KeptKeys& kept) { keptKeys_ = kept; }

 protected:
  TextScreen screen_;
  GraphicsPage graphics_;
  bool graphicsMode_ = false;
  KeptKeys keptKeys_;
};

}  // namespace zelvora
