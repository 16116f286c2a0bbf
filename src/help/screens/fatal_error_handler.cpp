#include "help/screens/fatal_error_handler.h"

#include <string>

namespace zelvora {

int FatalErrorHandler(App& app, const PlatformFailure& failure) {
  app.clockOn = false;
  app.con.SetGraphicsMode(false);
  TextScreen& s = app.screen();
  s.SetMode(25);
  s.Clear();
  s.Print("Programmabbruch durch technischen Fehler");
  s.NewLine();
  s.Print(std::string(40, '='));
  s.NewLine();
  s.NewLine();
  s.Print("Fehler-Nr. " + std::to_string(failure.number) + " ");
  // The standard report of an unhandled failure follows the handler's rows.
  s.NewLine();
  s.NewLine();
  std::string report =
      (failure.description.empty() ? FailureDescription(failure.number) : failure.description);
  if (!failure.where.empty()) report += " while " + failure.where;
  s.Print(report.substr(0, 2 * TextScreen::kCols));
  s.NewLine();
  s.Print("Press any key to exit");
  s.ShowCursor(true);
  try {
    app.con.ReadKey();
  } catch (const ProgramEnded&) {
    // No key left to read (end of input): the program ends all the same.
  }
  return 1;
}

}  // namespace zelvora
