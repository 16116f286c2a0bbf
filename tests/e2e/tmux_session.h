// TmuxSession: drives the real program in a detached tmux session of its own server (its own -L
// socket), for end-to-end tests: start, type keys, read the screen, wait for a text.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace zelvora::e2e {

// The built program and the source tree, from the build.
std::filesystem::path ProgramPath();
std::filesystem::path SourceDir();

// A fresh empty working folder under the system's temporary directory; removed by the caller
// (or left for inspection when a test fails).
std::filesystem::path MakeWorkingFolder(const std::string& name);

class TmuxSession {
 public:
  // Starts `command` (run by sh -c) in dir in a new session of width × height.
  TmuxSession(const std::string& command, const std::filesystem::path& dir, int width = 80,
              int height = 43);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Sends tmux key names ("F10", "Enter", "Escape", "BTab", "Up", "M-t", "C-c") one after the
  // other.
  void Keys(const std::vector<std::string>& keys);
  // Sends text literally (tmux send-keys -l).
  void Type(const std::string& text);
  // The visible screen as text (capture-pane -p), rows joined by "\n".
  std::string Screen() const;
  // The screen with colour escapes (capture-pane -p -e).
  std::string ScreenWithColours() const;
  // Row r of the screen, 1-based.
  std::string Row(int r) const;
  // Waits until the screen contains text; false after the timeout.
  bool WaitFor(const std::string& text,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) const;
  // Waits until the screen no longer changes for a moment.
  void Settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(300)) const;
  // Whether the program in the pane is still running.
  bool Running() const;
  // The exit status of the program once it has ended (-1 while running or unknown).
  int ExitStatus() const;
  void Resize(int width, int height);
  // The process id of the program in the pane.
  int PanePid() const;

 private:
  std::string Tmux(const std::string& args) const;
  std::string socket_;
  std::filesystem::path statusFile_;
};

}  // namespace zelvora::e2e
