// PtySession: the real program running in a pseudo-terminal of its own (forkpty, TERM
// xterm-256color, the window size set before the program starts), with a PtyScreen that plays
// the terminal. The benchmarks send keys and wait until an expected screen has arrived and the
// output has gone quiet; the time of the last byte read is the time the screen was presented.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "pty_screen.h"

namespace zelvora::bench {

using Clock = std::chrono::steady_clock;

// The built program and the shipped data folder, from the build.
std::filesystem::path ProgramPath();
std::filesystem::path DataDir();
// The folder of the benchmark sources (for the gnuplot script).
std::filesystem::path BenchSourceDir();

// A fresh empty folder under the system's temporary directory; removed when it goes out of scope.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct ReadOutcome {
  bool reached = false;        // the screen was as expected and then the output went quiet
  Clock::time_point lastByte;  // when the last byte was read (the start time when none came)
  std::size_t bytes = 0;       // bytes the program wrote meanwhile
  std::string failure;         // why not reached, with the screen as it stands
};

class PtySession {
 public:
  // Starts program in dir in a new pseudo-terminal of rows × cols. Started() is taken just
  // before the fork.
  PtySession(const std::filesystem::path& program, const std::filesystem::path& dir, int rows,
             int cols);
  // Stops the program (see Stop).
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  Clock::time_point Started() const { return started_; }
  pid_t Pid() const { return pid_; }
  const PtyScreen& Screen() const { return screen_; }

  // Writes bytes to the program's terminal, as typed keys.
  void Send(std::string_view bytes);
  // Whether the terminal answers the program's queries (it does unless told otherwise); a silent
  // terminal plays a bare pty or a serial console that never answers.
  void SetAnswering(bool answering) { answering_ = answering; }

  // Reads the program's output (answering its terminal queries) until done(screen) holds and no
  // byte has come for `quiet` since, or until `timeout` has passed or the program has ended.
  ReadOutcome ReadUntil(const std::function<bool(const PtyScreen&)>& done,
                        std::chrono::microseconds quiet, std::chrono::milliseconds timeout);

  // Ends the program: SIGTERM, then SIGKILL if it has not ended within a second; the process is
  // reaped and the terminal closed. Safe to call twice.
  void Stop();

 private:
  // Reads what is there now; returns the bytes read (0 when none), -1 when the program's side of
  // the terminal has closed.
  long ReadAvailable();

  Clock::time_point started_;
  pid_t pid_ = -1;
  int master_ = -1;
  PtyScreen screen_;
  bool answering_ = true;
};

}  // namespace zelvora::bench
