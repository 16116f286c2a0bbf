/*
 * Replays fixed keystrokes into the form: value types a text and presses Enter, enters presses
 * Enter without typing, so the sequence depends on the form's row order.
 */
#include "e2e/example_entry.h"

namespace zelvora::testing {

bool EnterExampleWithTargetProfit(TmuxSession& tmux) {
  const auto value = [&](const char* text) {
    tmux.Type(text);
    tmux.Keys({"Enter"});
  };
  const auto enters = [&](int n) {
    for (int i = 0; i < n; ++i) tmux.Keys({"Enter"});
  };
  value("20");
  value("1000");
  enters(1);
  value("40");
  enters(2);
  value("5000");
  value("2");
  enters(12);
  value("7");
  enters(3);
  value("10");
  return tmux.WaitFor("DS-Verkaufsauflage.          617.783");
}

}  // namespace zelvora::testing
