/*
 * Plays back prepared input: keys and clock steps queue up in script_, and reading takes them from
 * the front. Both reading methods first count a presentation, then serve keys pushed by the
 * program ahead of the script. ReadKey runs through clock steps until it finds a key, while
 * PollKey uses up at most one step per call.
 */
#include "console/virtual_console.h"

namespace zelvora {

VirtualConsole::VirtualConsole() = default;

VirtualConsole& VirtualConsole::Keys(std::initializer_list<KeyString> keys) {
  for (const auto& k : keys) script_.emplace_back(k);
  return *this;
}

VirtualConsole& VirtualConsole::Keys(const std::vector<KeyString>& keys) {
  for (const auto& k : keys) script_.emplace_back(k);
  return *this;
}

VirtualConsole& VirtualConsole::Type(std::string_view utf8) {
  return Keys(TypeText(utf8));
}

VirtualConsole& VirtualConsole::Wait(int seconds) {
  script_.emplace_back(ClockStep{seconds});
  return *this;
}

void VirtualConsole::AdvanceClock(int seconds) {
  // Only the time of day moves: 23:59:50 plus 20 seconds makes 86410, which wraps to 10, so
  // 00:00:10.
  int total = now_.hour * 3600 + now_.minute * 60 + now_.second + seconds;
  total %= 86400;
  now_.hour = total / 3600;
  now_.minute = total / 60 % 60;
  now_.second = total % 60;
}

KeyString VirtualConsole::ReadKey() {
  Present();
  if (auto key = pushed_.Pop()) {
    ++keysRead_;
    return *key;
  }
  while (!script_.empty()) {
    Step step = script_.front();
    script_.pop_front();
    if (auto* wait = std::get_if<ClockStep>(&step)) {
      AdvanceClock(wait->seconds);
      continue;
    }
    ++keysRead_;
    return std::get<KeyString>(step);
  }
  throw ScriptExhausted{{3}};
}

std::optional<KeyString> VirtualConsole::PollKey() {
  Present();
  if (auto key = pushed_.Pop()) {
    ++keysRead_;
    return *key;
  }
  // Ends the run instead of reporting no key, which would let a polling loop spin for ever.
  if (script_.empty()) throw ScriptExhausted{{3}};
  Step step = script_.front();
  script_.pop_front();
  if (auto* wait = std::get_if<ClockStep>(&step)) {
    AdvanceClock(wait->seconds);
    // One clock step answers one poll, so the caller sees time pass between polls.
    return std::nullopt;
  }
  ++keysRead_;
  return std::get<KeyString>(step);
}

bool VirtualConsole::PushKey(const KeyString& key) {
  return pushed_.Push(key);
}

std::size_t VirtualConsole::KeysLeft() const {
  std::size_t n = pushed_.Size();
  for (const auto& s : script_) n += std::holds_alternative<KeyString>(s) ? 1 : 0;
  return n;
}

}  // namespace zelvora
