// Restoring the terminal on every way out that skips the normal end: SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, the other signals that end a process by default and can be caught (SIGUSR1, SIGALRM,
// SIGPIPE, SIGXCPU, SIGXFSZ, the real-time signals, ...), a crash signal, and an exception that
// reaches std::terminate. The restore writes bytes
// prepared beforehand and puts back the terminal mode saved at start; both are safe inside a
// signal handler. After restoring, the signal takes its default course (the process ends with
// that signal), and std::terminate goes on to the previous handler.
#pragma once

#include <termios.h>

#include <string>

namespace zelvora {

// Installs the handlers (only for signals whose handling is still the default) and the
// terminate handler. Call once, before the screen library starts.
void InstallTerminalRestore();

// Remembers the terminal mode to put back on fd (taken at start, before any change).
void SetRestoreMode(int fd, const termios& mode);

// The bytes that bring the terminal back (cursor shape and visibility, colours, keypad, the
// normal screen); written to fd on an emergency. Up to 511 bytes are kept.
void SetRestoreBytes(int fd, const std::string& bytes);

// A function called with the signal number when one of the signals above arrives, before the
// terminal is restored (for example to save work). It runs inside the signal
// handler: it may only do what is async-signal-safe. Every ending signal is held back while it
// runs, so a second signal waits for it to finish; the handlers run it once. It returns whether
// it kept work that was not saved. nullptr: none.
using SignalHook = bool (*)(int signal);
void SetSignalHook(SignalHook hook);

// The terminal has gone away without a signal (its input ended: SIGHUP not sent yet, or
// ignored): calls the hook as for SIGHUP, with every ending signal held back meanwhile so that
// the hook does not run twice at once. Does not restore the terminal or end the process. Returns
// what the hook returned (false without a hook).
bool RunSignalHookForHangUp();

// The normal end has restored the terminal: emergencies need to do nothing more.
void DisarmTerminalRestore();

// Restores now (idempotent; async-signal-safe).
void EmergencyRestoreTerminal();

// Restores now for a stop of the process, which the program survives (async-signal-safe); false
// when there is nothing to restore.
bool RestoreTerminalForStop();

}  // namespace zelvora
