#include "shell/startup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <exception>

#include "base/cp437.h"
#include "base/message_text.h"
#include "base/messages.h"
#include "files/emergency_file.h"
#include "files/replace_files.h"
#include "files/screens/save_load.h"
#include "form/columns.h"
#include "form/screen_layout.h"
#include "form/unsaved_copy.h"
#include "shell/internal/fatal_error_handler.h"
#include "shell/internal/main_form.h"

namespace zelvora {
namespace {

using L = ScreenLayout;

PlatformFailure PathNotFound(const std::string& where) {
  return FailureWithNumber(FailureNumber::PathNotFound, where);
}

// Opens a new file; never follows a link and never waits for a reader of a pipe.
int CreateNewFile(const std::string& path) {
  return ::open(path.c_str(),
                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
}

// Creates the scratch file "X2345678.ABC" and deletes it again, to learn at once whether the
// working directory can be written. A plain file or a link of that name (left by a killed run)
// is removed first, a link without touching its target; anything else there is a failure.
void TestWorkingDirectoryWritable(App& app) {
  if (app.dir.empty()) throw PathNotFound("finding the working folder");
  const std::string path = (app.dir / "X2345678.ABC").string();
  int fd = CreateNewFile(path);
  if (fd < 0 && errno == EEXIST) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
      throw FailureWithNumber(FailureNumber::PathFileAccessError, "creating X2345678.ABC");
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
      throw FailureFromErrno(errno, "deleting X2345678.ABC");
    }
    fd = CreateNewFile(path);
  }
  if (fd < 0) {
    // A missing folder is a path that was not found, not a missing file.
    if (errno == ENOENT) throw PathNotFound("creating X2345678.ABC");
    throw FailureFromErrno(errno, "creating X2345678.ABC");
  }
  if (::close(fd) != 0) throw FailureFromErrno(errno, "closing X2345678.ABC");
  if (::unlink(path.c_str()) != 0) throw FailureFromErrno(errno, "deleting X2345678.ABC");
}

// The folder as the user knows it, for a message: a relative one (the working directory ".")
// by the path it has now.
std::string FolderShown(const std::filesystem::path& dir) {
  std::error_code noPath;
  const std::filesystem::path here = std::filesystem::current_path(noPath);
  if (dir.is_absolute() || noPath) return dir.string();
  const std::filesystem::path shown = (here / dir).lexically_normal();
  return shown.has_filename() || shown == shown.root_path() ? shown.string()
                                                            : shown.parent_path().string();
}

[[noreturn]] void NoGraphics(App& app) {
  app.refusal = App::StartRefusal::kNoColours;
  TextScreen& s = app.screen();
  s.SetMode(L::ShellRows);
  s.Clear();
  s.Print(Cp437(kNoGraphics));
  s.NewLine();
  app.con.ReadKey();
  EndProgram(app, 1);
}

// The run from start-up to its end: its exit status.
int RunToEnd(App& app) {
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

}  // namespace

int RunProgram(App& app) {
  const int status = RunToEnd(app);
  // The run has ended as the user wanted, or has reported its failure: no emergency copy. A
  // copy restored at start goes with a normal end; after a failure it stays for the next start.
  ForgetUnsavedCopy(app);
  ReleaseRestoredCopy(status == 0);
  return status;
}

std::string LeavingNote(const App& app, const char* term, bool german) {
  switch (app.refusal) {
    case App::StartRefusal::kNone: return "";
    case App::StartRefusal::kNoColours: {
      const std::string name = term == nullptr || *term == '\0' ? "" : MessageText(term);
      if (german) {
        return "zelvora: " +
               (name.empty() ? std::string("TERM ist nicht gesetzt")
                             : "TERM=" + name +
                                   " ist kein Terminal mit Farben (oder terminfo "
                                   "kennt es nicht)") +
               "; es geht mit TERM=xterm-256color, tmux-256color, screen-256color oder linux.\n";
      }
      return "zelvora: " +
             (name.empty() ? std::string("TERM is not set")
                           : "TERM=" + name +
                                 " is no terminal with colours (or terminfo does "
                                 "not know it)") +
             "; it works with TERM=xterm-256color, tmux-256color, screen-256color or linux.\n";
    }
    case App::StartRefusal::kFolderNotWritable:
      if (german) {
        return "zelvora: In den Ordner " + MessageText(FolderShown(app.dir)) +
               " darf nicht geschrieben werden; starten Sie ZELVORA in einem eigenen Ordner, "
               "zum Beispiel: mkdir -p ~/kalkulation && cd ~/kalkulation && zelvora\n";
      }
      return "zelvora: the folder " + MessageText(FolderShown(app.dir)) +
             " may not be written to; start ZELVORA in a folder of your own, for example: "
             "mkdir -p ~/kalkulation && cd ~/kalkulation && zelvora\n";
  }
  return "";
}

const std::string& ProgramBanner() {
  static const std::string banner =
      Cp437("ZELVORA Version 1.0 - Kalkulation eines Buchtitels für Verlage");
  return banner;
}

void StartProgram(App& app) {
  if (!app.con.GraphicsAvailable()) NoGraphics(app);
  try {
    TestWorkingDirectoryWritable(app);
  } catch (const PlatformFailure& failure) {
    // A folder that is there but may not be written: the user is told where to start instead.
    if (failure.number != FailureNumber::PathNotFound) {
      app.refusal = App::StartRefusal::kFolderNotWritable;
    }
    throw;
  }
  RemoveStaleTemporaryFiles(app.dir, std::time(nullptr));

  app.calc = NewCalculation();
  app.GraphSetting = 1;
  // From here on a calculation that differs from the empty start is kept for an emergency save.
  ArmEmergencyCopy(app.dir);
  NoteCalculationSaved(app);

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
  OfferEmergencyCopy(app);

  app.clock.Start();
  MainForm(app);
}

void Shutdown(App& app) {
  app.clock.Suspend();
  if (!SaveCalculation(app)) {
    // An illegal name or a failed write: stay in the program so that nothing is lost.
    app.clock.Resume();
    return;
  }
  // Left with Esc, a calculation changed since it was loaded or saved stays as the emergency copy
  // that the next start offers, as after a hang-up (over the copy restored at start, if any).
  KeepUnsavedCopy(app);
  const bool kept = WriteEmergencyCopy();
  const std::string copyName = OwnCopyName();
  ForgetUnsavedCopy(app);
  ReleaseRestoredCopy(false);
  TextScreen& s = app.screen();
  s.SetMode(L::ShellRows);
  s.Clear();
  s.Print(Cp437(kGoodbye));
  s.NewLine();
  if (kept) {
    s.Print(Fill(Cp437(kCopyKeptAtEnd), copyName));
    s.NewLine();
  }
  EndProgram(app, 0);
}

}  // namespace zelvora
