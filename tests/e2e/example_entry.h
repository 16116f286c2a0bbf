// Worked example A with a target profit of 10 %, typed row by row from Ladenpreis into a running
// program, as a user enters it.
#pragma once

#include "e2e/tmux_session.h"

namespace zelvora::testing {

// Types the example into the form; returns whether the results then show it (DS-Verkaufsauflage
// 617.783).
bool EnterExampleWithTargetProfit(TmuxSession& tmux);

}  // namespace zelvora::testing
