/*
 * Ends the run by an exception that carries the exit status.
 */
#include "form/app.h"

namespace zelvora {

void EndProgram(App&, int status) {
  throw ProgramEnded{status};
}

}  // namespace zelvora
