/*
 * Turns the two ways a run ends into an exit status: a platform failure goes to the handler, and
 * ProgramEnded unwinds from any depth.
 */
#include "shell/app.h"

#include "help/fatal_error_handler.h"
#include "shell/startup.h"

namespace zelvora {

void EndProgram(App&, int status) {
  throw ProgramEnded{status};
}

int RunProgram(App& app) {
  try {
    try {
      StartProgram(app);
    } catch (const PlatformFailure& failure) {
      return FatalErrorHandler(app, failure);
    }
  } catch (const ProgramEnded& ended) {
    app.con.Present();
    return ended.status;
  }
  return 0;
}

}  // namespace zelvora
