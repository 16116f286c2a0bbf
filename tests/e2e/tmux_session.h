// TmuxSession: drives the real program in a detached tmux session of its own server (its own -L
// socket), for end-to-end tests: start, type keys, read the screen, wait for a text.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace zelvora::testing {

// The built program and the source tree, from the build.
std::filesystem::path ProgramPath();
std::filesystem::path SourceDir();

// A fresh empty working folder under the system's temporary directory; removed by the caller
// (or left for inspection when a test fails).
std::filesystem::path MakeWorkingFolder(const std::string& name);

// The bytes of a file; empty when it cannot be read.
std::string ReadAll(const std::filesystem::path& file);

// Waits until condition() holds, trying again every 30 ms; false after the timeout. The limits
// here are generous: beside other tests on a loaded machine a step may take seconds, and a wait
// that succeeds ends as soon as its condition holds.
template <typename Condition>
bool WaitUntil(Condition condition,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(10000)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return condition();
}

// The colours of one cell as the pane shows them: colour numbers 0-255 (the 16 ANSI colours
// first), -1 for the terminal's default, kTrueColour + 0xRRGGBB for a colour given as red, green
// and blue; bold as set.
inline constexpr int kTrueColour = 1 << 24;
// The colour number the pane shows for PC colour pc under the sessions' TERM, xterm-256color:
// the nearest of the 256-colour table's cube and grey ramp.
inline constexpr int kShownOfPc[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                                       240, 63, 83, 87, 203, 207, 227, 231};
struct CellColour {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  friend bool operator==(const CellColour&, const CellColour&) = default;
};

// The cells of one line of capture-pane -e output, with their colours; `now` holds the colours
// in force, carried from line to line.
std::vector<CellColour> ParseColouredLine(const std::string& line, CellColour& now);

// Columns first to last (1-based) of a UTF-8 screen row, blanks added where the row is shorter.
std::string Columns(const std::string& row, int first, int last);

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
               std::chrono::milliseconds timeout = std::chrono::milliseconds(15000)) const;
  // Waits until the screen no longer changes for a moment.
  void Settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(300)) const;
  // Whether the program in the pane is still running.
  bool Running() const;
  // The exit status of the program once it has ended (-1 while running or unknown).
  int ExitStatus() const;
  // Waits until the program has ended; its exit status, or -1 after the timeout.
  int WaitForExit(std::chrono::milliseconds timeout = std::chrono::milliseconds(15000)) const;
  void Resize(int width, int height);
  // The process id of the program in the pane.
  int PanePid() const;
  // The process id of the program started by the pane's shell; 0 when there is none.
  int ProgramPid() const;
  // Bytes the program has read so far (all its reads: /proc/PID/io rchar), -1 when unknown.
  long long ProgramBytesRead() const;
  // Bytes typed that wait in the terminal's input for the program to read (-1 when unknown).
  int UnreadInput() const;
  // A tmux format of the pane, for example "#{alternate_on}" or "#{cursor_flag}".
  std::string Format(const std::string& format) const;
  // The colours of the cells of row r (1-based), from capture-pane -e.
  std::vector<CellColour> RowColours(int r) const;

 private:
  std::string Tmux(const std::string& args) const;
  std::string socket_;
  std::filesystem::path statusFile_;
};

}  // namespace zelvora::testing
