// Stopping and continuing the program (Ctrl-Z, SIGTSTP from outside, then fg): the terminal is
// restored before the process stops; when it continues, the terminal gets the program's mode
// back and the screen library is told to set everything up and draw anew.
#pragma once

namespace zelvora {

// Installs the SIGTSTP handler (only when its handling is still the default). Call before the
// screen library starts, which then leaves SIGTSTP alone.
void InstallSuspendHandler(int terminalFd);

// Stops the program now as SIGTSTP does.
void SuspendNow();

// Whether the program has been continued after a stop since the last call.
bool TakeResumed();

}  // namespace zelvora
