// KeyQueue: keys waiting to be read, first in, first out. Keys the program pushes go through
// Push, which keeps at most kCapacity of them, like the PC's keyboard buffer; keys that arrived
// from the terminal in one read go through Append and are never dropped.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "console/key_string.h"

namespace zelvora {

class KeyQueue {
 public:
  static constexpr std::size_t kCapacity = 16;

  // Queues a pushed key; false (and nothing queued) when kCapacity keys are waiting.
  bool Push(const KeyString& key) {
    if (keys_.size() >= kCapacity) return false;
    keys_.push_back(key);
    return true;
  }
  // Queues a key that has been typed.
  void Append(const KeyString& key) { keys_.push_back(key); }
  std::optional<KeyString> Pop() {
    if (keys_.empty()) return std::nullopt;
    KeyString key = keys_.front();
    keys_.pop_front();
    return key;
  }
  bool Empty() const { return keys_.empty(); }
  std::size_t Size() const { return keys_.size(); }

 private:
  std::deque<KeyString> keys_;
};

}  // namespace zelvora
