#include "shell/startup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>

#include "base/cp437.h"
#include "base/messages.h"
#include "files/screens/save_load.h"
#include "form/columns.h"
#include "form/screen_layout.h"
#include "help/screens/fatal_error_handler.h"
#include "shell/main_form.h"

namespace zelvora {
namespace {

using L = ScreenLayout;

// Creates (or empties) the scratch file "X2345678.ABC" and deletes it again, to learn at once
// whether the working directory can be written.
void TestWorkingDirectoryWritable(App& app) {
  const std::string path = (app.dir / "X2345678.ABC").string();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A missing folder is a path that was not found, not a missing file.
    PlatformFailure failure = FailureFromErrno(errno, "creating X2345678.ABC");
    if (errno == ENOENT) failure = FailureWithNumber(FailureNumber::PathNotFound, failure.where);
    throw failure;
  }
  if (::close(fd) != 0) throw FailureFromErrno(errno, "closing X2345678.ABC");
  if (::unlink(path.c_str()) != 0) throw FailureFromErrno(errno, "deleting X2345678.ABC");
}

[[noreturn]] void NoGraphics(App& app) {
  TextScreen& s = app.screen();
  s.SetMode(L::ShellRows);
  s.Clear();
  s.Print(Cp437(kNoGraphics));
  s.NewLine();
  app.con.ReadKey();
  EndProgram(app, 1);
}

}  // namespace

int RunProgram(App& app) {
  try {
    try {
      StartProgram(app);
    } catch (const PlatformFailure& failure) {
      return FatalErrorHandler(app, failure);
    } catch (const std::exception& escaped) {
      // A failure of the run time (memory, a range check) ends the run like a platform failure.
      return FatalErrorHandler(app, FailureFromException(escaped));
    }
  } catch (const ProgramEnded& ended) {
    app.con.Present();
    return ended.status;
  }
  return 0;
}

const std::string& ProgramBanner() {
  static const std::string banner =
      Cp437("ZELVORA Version 1.0 - Kalkulation eines Buchtitels für Verlage");
  return banner;
}

void StartProgram(App& app) {
  if (!app.con.GraphicsAvailable()) NoGraphics(app);
  TestWorkingDirectoryWritable(app);

  app.calc = NewCalculation();
  app.GraphSetting = 1;

  TextScreen& s = app.screen();
  s.SetMode(L::ScreenRows);
  SelectTextColours(app);
  s.Clear();

  std::string banner = ProgramBanner();
  banner.resize(kTitleWidth, ' ');
  app.calc.TitleLine = banner;
  DrawFrame(app);
  app.calc.TitleLine = std::string(kTitleWidth, ' ');

  Compute(app.calc, app.engine);
  ShowColumns(app);

  app.clock.Start();
  MainForm(app);
}

void Shutdown(App& app) {
  app.clock.Suspend();
  if (!SaveCalculation(app)) {
    // The save failed: stay in the program so that nothing is lost.
    app.clock.Resume();
    return;
  }
  TextScreen& s = app.screen();
  s.SetMode(L::ShellRows);
  s.Clear();
  s.Print(Cp437(kGoodbye));
  s.NewLine();
  EndProgram(app, 0);
}

}  // namespace zelvora
