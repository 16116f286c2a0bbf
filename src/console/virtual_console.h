// VirtualConsole: a console for tests. It plays a script of keys and clock steps, keeps a settable
// clock, and ends the run (ScriptExhausted) when a key is wanted after the script has run dry, so
// a scenario can never hang.
#pragma once

#include <deque>
#include <initializer_list>
#include <variant>
#include <vector>

#include "base/program_end.h"
#include "console/console.h"
#include "console/key_queue.h"

namespace zelvora {

// Thrown when the script has no key left; it ends the run like ProgramEnded.
struct ScriptExhausted : ProgramEnded {};

// A script step that advances the clock by some seconds instead of pressing a key.
struct ClockStep {
  int seconds = 1;
};

class VirtualConsole : public Console {
 public:
  using Step = std::variant<KeyString, ClockStep>;

  VirtualConsole();

  // Appends keys to the script.
  VirtualConsole& Keys(std::initializer_list<KeyString> keys);
  VirtualConsole& Keys(const std::vector<KeyString>& keys);
  // Appends the keys that type a UTF-8 text.
  VirtualConsole& Type(std::string_view utf8);
  // Appends a clock step: when the script reaches it, the clock advances.
  VirtualConsole& Wait(int seconds);

  KeyString ReadKey() override;
  std::optional<KeyString> PollKey() override;
  LocalTime Now() override { return now_; }
  bool GraphicsAvailable() override { return graphicsAvailable_; }
  void Present() override { ++presents_; }
  bool PushKey(const KeyString& key) override;

  void SetNow(const LocalTime& t) { now_ = t; }
  void AdvanceClock(int seconds);
  void SetGraphicsAvailable(bool available) { graphicsAvailable_ = available; }
  // Keys still to be read: the pushed ones and those of the script.
  std::size_t KeysLeft() const;
  int Presents() const { return presents_; }
  // How many keys have been read so far.
  int KeysRead() const { return keysRead_; }

 private:
  std::deque<Step> script_;
  // Keys put into the keyboard buffer by the program: read before the script's keys, in order.
  KeyQueue pushed_;
  LocalTime now_{2026, 12, 22, 10, 30, 0};
  bool graphicsAvailable_ = true;
  int presents_ = 0;
  int keysRead_ = 0;
};

}  // namespace zelvora
