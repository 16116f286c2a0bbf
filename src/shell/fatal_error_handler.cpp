#include "shell/internal/fatal_error_handler.h"

#include <string>

#include "base/cp437.h"
#include "base/messages.h"

namespace zelvora {

int FatalErrorHandler(App& app, const PlatformFailure& failure) {
  app.clock.Stop();
  app.con.SetGraphicsMode(false);
  TextScreen& s = app.screen();
  s.SetMode(25);
  s.Clear();
  s.Print(Cp437(kFatalHeading));
  s.NewLine();
  s.Print(std::string(40, '='));
  s.NewLine();
  s.NewLine();
  s.Print(Cp437(Fill(kFatalNumber, std::to_string(failure.number))));
  // The standard report of an unhandled failure follows the handler's rows.
  s.NewLine();
  s.NewLine();
  std::string report =
      (failure.description.empty() ? FailureDescription(failure.number) : failure.description);
  if (!failure.where.empty()) report += " while " + failure.where;
  s.Print(report.substr(0, 2 * TextScreen::kCols));
  s.NewLine();
  s.Print(Cp437(kFatalKey));
  s.ShowCursor(true);
  try {
    app.con.ReadKey();
  } catch (const ProgramEnded&) {
    // No key left to read (end of input): the program ends all the same.
  }
  return 1;
}

}  // namespace zelvora
