// The one piece of work the program does when it is told to end from outside (SIGHUP when the
// terminal goes away, SIGTERM): a function set by a layer above, run by the signal handler before
// the terminal is restored. It runs inside a signal handler and must be async-signal-safe.
#pragma once

namespace zelvora {

using EmergencyHook = void (*)();

// Sets the function (nullptr: none).
void SetEmergencyHook(EmergencyHook hook);

// Runs the function that is set, if any; called from the signal handler.
void RunEmergencyHook();

}  // namespace zelvora
