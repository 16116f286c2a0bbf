/*
 * Drives the program in a private tmux server, so that tests can press keys and see what its
 * terminal shows. The constructor starts the command in a pane through a shell that writes the
 * exit status to a file. Input goes in through tmux commands. Queries take a fresh snapshot from
 * tmux, the status file or /proc, so two calls in a row may see different moments, and tests poll
 * for the state they expect. Rows and columns count from 1 here, while tmux's cursor formats count
 * from 0.
 */
#include "e2e/tmux_session.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/command.h"

namespace zelvora::testing {
namespace {

// Makes one shell word of any text: an inner quote closes the string, adds an escaped quote and
// opens it again, so it's becomes 'it'\''s'. Calls nest, one for each shell that reads the text.
std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string Run(const std::string& command) {
  return testing::RunCommand(command).output;
}

// Safe to call from several threads at once (tests that run the program many times in parallel).
std::string UniqueName(const std::string& stem) {
  static std::mutex m;
  static std::mt19937 random(static_cast<unsigned>(::getpid()) ^
                             static_cast<unsigned>(std::random_device{}()));
  static unsigned long count = 0;
  // Guards the generator and the counter. The pid keeps test processes apart and the counter the
  // calls within one process, so names differ even when the random part repeats.
  std::lock_guard<std::mutex> lock(m);
  return stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000) + "-" +
         std::to_string(++count);
}

// The processes below pid, children first found, grandchildren after.
std::vector<pid_t> Descendants(pid_t pid) {
  std::vector<pid_t> found;
  std::vector<pid_t> todo{pid};
  while (!todo.empty()) {
    const pid_t p = todo.back();
    todo.pop_back();
    // Lists the children of the process's main thread. For a process that has gone, or pid 0, the
    // file does not open and the inner loop adds nothing.
    std::ifstream children("/proc/" + std::to_string(p) + "/task/" + std::to_string(p) +
                           "/children");
    for (pid_t child = 0; children >> child;) {
      found.push_back(child);
      todo.push_back(child);
    }
  }
  return found;
}

// Whether the process still runs: it exists and is no zombie waiting for its parent. Read with
// read(2): a process that ends while its file is read makes the read fail with ESRCH, which a
// stream buffer throws as an exception (out of the destructor that calls this: the end).
bool Alive(pid_t pid) {
  std::string text;
  const int fd = ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    char buffer[1024];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
  }
  // The name in parentheses may itself hold blanks and parentheses, so the last ')' counts: in "42
  // (a) b) S 1" the state S stands two characters after it. No file leaves text empty, which means
  // not alive.
  const std::size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] != 'Z';
}

}  // namespace

std::filesystem::path ProgramPath() {
  return ZELVORA_BINARY;
}
std::filesystem::path SourceDir() {
  return ZELVORA_SOURCE_DIR;
}

// The caller owns the folder and removes it; the unique name keeps parallel tests out of each
// other's files.
std::filesystem::path MakeWorkingFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / UniqueName("zelvora-e2e-" + name);
  std::filesystem::create_directories(dir);
  return dir;
}

// A file that cannot be opened gives the same empty string as an empty one.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TmuxSession::TmuxSession(const std::string& command, const std::filesystem::path& dir, int width,
                         int height)
    : socket_(UniqueName("zelvora")), statusFile_(MakeWorkingFolder("status") / "exit") {
  // The command goes in unquoted, so it may bring arguments or settings such as TERM=dumb. If cd
  // fails, the command is skipped and the status of cd is recorded. The sleep keeps the pane open,
  // so the last screen can still be read after the program ends.
  const std::string wrapped = "cd " + Quote(dir.string()) + " && " + command + "; echo $? > " +
                              Quote(statusFile_.string()) + "; sleep 600";
  // No user configuration is read. With exec the pane's process is the wrapping shell itself,
  // which makes the program its direct child, as ProgramPid needs.
  Tmux("-f /dev/null new-session -d -x " + std::to_string(width) + " -y " + std::to_string(height) +
       " " + Quote("TERM=xterm-256color exec sh -c " + Quote(wrapped)));
  Tmux("set -s escape-time 10");
  // The status line would take a row away from the program.
  Tmux("set -g status off");
  // The session may start at the default size before the size options apply.
  Resize(width, height);
}

TmuxSession::~TmuxSession() {
  // The pane's processes get SIGHUP when the server goes, and the program may then still write
  // its emergency copy into its folder: the folder is the test's to remove only once they have
  // ended.
  const std::string panePid = Tmux("display-message -p -t 0 '#{pane_pid}'");
  // Must come before kill-server, while the process tree can still be walked from the pane.
  // Without a pid atol gives 0, the list is empty and the wait below ends at once.
  const std::vector<pid_t> pane = Descendants(static_cast<pid_t>(std::atol(panePid.c_str())));
  Tmux("kill-server");
  for (int i = 0; i < 500; ++i) {
    if (std::none_of(pane.begin(), pane.end(), Alive)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(statusFile_.parent_path(), ignored);
}

std::string TmuxSession::Tmux(const std::string& args) const {
  return Run("tmux -L " + socket_ + " " + args + " 2>/dev/null");
}

void TmuxSession::Keys(const std::vector<std::string>& keys) {
  for (const auto& k : keys) {
    // Without -l tmux reads key names: "Enter" is the key here, but five letters in Type. The
    // pause gives the program time to take one key before the next.
    Tmux("send-keys -t 0 " + Quote(k));
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
}

void TmuxSession::Type(const std::string& text) {
  Tmux("send-keys -t 0 -l " + Quote(text));
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
}

std::string TmuxSession::Screen() const {
  return Tmux("capture-pane -t 0 -p");
}

std::string TmuxSession::ScreenWithColours() const {
  return Tmux("capture-pane -t 0 -p -e");
}

// Gives an empty string for a row outside the screen, the same as for a blank one.
std::string TmuxSession::Row(int r) const {
  std::istringstream lines(Screen());
  std::string line;
  for (int i = 1; std::getline(lines, line); ++i) {
    if (i == r) return line;
  }
  return "";
}

bool TmuxSession::WaitFor(const std::string& text, std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (Screen().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Returns once the screen has stayed the same for the quiet time, or after about five seconds
// without telling which. With quiet at 200 ms and a change seen at 100 ms, it returns no sooner
// than 300 ms.
void TmuxSession::Settle(std::chrono::milliseconds quiet) const {
  std::string last = Screen();
  auto stableSince = std::chrono::steady_clock::now();
  const auto deadline = stableSince + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::string now = Screen();
    if (now != last) {
      last = now;
      stableSince = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - stableSince >= quiet) {
      return;
    }
  }
}

bool TmuxSession::Running() const {
  return ExitStatus() < 0;
}

// Gives -1 until the shell has written the status; a shell's $? is never negative, so Running can
// rely on the sign. The last line does not return status, as a failed read can set it to 0.
int TmuxSession::ExitStatus() const {
  std::ifstream in(statusFile_);
  int status = -1;
  if (in >> status) return status;
  return -1;
}

int TmuxSession::WaitForExit(std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (!Running()) return ExitStatus();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return -1;
}

void TmuxSession::Resize(int width, int height) {
  Tmux("resize-window -t 0 -x " + std::to_string(width) + " -y " + std::to_string(height));
}

// One entry per character cell. The colours in now are both input and result, so a caller can
// carry them from one row to the next.
std::vector<CellColour> ParseColouredLine(const std::string& line, CellColour& now) {
  std::vector<CellColour> cells;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < line.size() && !(line[end] >= 0x40 && line[end] <= 0x7E)) ++end;
      if (end >= line.size()) break;
      if (line[end] == 'm') {
        std::vector<int> n;
        std::string number;
        // Runs up to and including the final m, which closes the last number: "1;31m" gives 1 and
        // 31, a bare "m" gives 0, the reset.
        for (std::size_t k = i + 2; k <= end; ++k) {
          if (line[k] >= '0' && line[k] <= '9') {
            number += line[k];
          } else {
            n.push_back(number.empty() ? 0 : std::atoi(number.c_str()));
            number.clear();
          }
        }
        for (std::size_t k = 0; k < n.size(); ++k) {
          const int v = n[k];
          if (v == 0) {
            now = CellColour{};
          } else if (v == 1) {
            now.bold = true;
          } else if (v == 22) {
            now.bold = false;
          } else if (v >= 30 && v <= 37) {
            now.fg = v - 30;
          } else if (v >= 90 && v <= 97) {
            // Bright colours follow the eight normal ones: 91 becomes 9.
            now.fg = v - 90 + 8;
          } else if (v == 39) {
            now.fg = -1;
          } else if (v >= 40 && v <= 47) {
            now.bg = v - 40;
          } else if (v >= 100 && v <= 107) {
            now.bg = v - 100 + 8;
          } else if (v == 49) {
            now.bg = -1;
          } else if ((v == 38 || v == 48) && k + 2 < n.size() && n[k + 1] == 5) {
            (v == 38 ? now.fg : now.bg) = n[k + 2];
            // Skips the arguments, or they would be read as codes of their own: 38;5;208 sets fg
            // to 208 and goes on behind it.
            k += 2;
          } else if ((v == 38 || v == 48) && k + 4 < n.size() && n[k + 1] == 2) {
            (v == 38 ? now.fg : now.bg) =
                kTrueColour | (n[k + 2] & 255) << 16 | (n[k + 3] & 255) << 8 | (n[k + 4] & 255);
            // 38;2;16;32;48 gives 0x102030 combined with kTrueColour.
            k += 4;
          }
        }
      }
      i = end + 1;
      continue;
    }
    // One character, one cell: skip the continuation bytes of UTF-8.
    const unsigned char c = static_cast<unsigned char>(line[i]);
    std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    cells.push_back(now);
    i += length;
  }
  return cells;
}

// Cuts out columns first to last, both included, counting UTF-8 characters and not bytes. Short
// rows are filled with blanks, since tmux drops those at the end: "abc" from 2 to 5 gives "bc" and
// two blanks.
std::string Columns(const std::string& row, int first, int last) {
  std::string out;
  int col = 1;
  std::size_t i = 0;
  while (i < row.size() && col <= last) {
    const unsigned char c = static_cast<unsigned char>(row[i]);
    const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (col >= first) out.append(row, i, length);
    i += length;
    ++col;
  }
  for (; col <= last; ++col) {
    if (col >= first) out += ' ';
  }
  return out;
}

int TmuxSession::PanePid() const {
  const std::string out = Tmux("list-panes -t 0 -F '#{pane_pid}'");
  return std::atoi(out.c_str());
}

}  // namespace zelvora::testing

namespace zelvora::testing {

// Finds only a direct child of the pane's process; a program started from a further shell in the
// pane gives 0, as does one that has ended.
int TmuxSession::ProgramPid() const {
  const int pane = PanePid();
  if (pane <= 0) return 0;
  const std::string out = Run("pgrep -P " + std::to_string(pane) + " -x zelvora");
  return std::atoi(out.c_str());
}

long long TmuxSession::ProgramBytesRead() const {
  const int pid = ProgramPid();
  if (pid <= 0) return -1;
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  for (std::string key; io >> key;) {
    long long value = 0;
    if (!(io >> value)) break;
    // rchar counts the bytes handed over by read calls, terminal input included, not just those
    // from disk.
    if (key == "rchar:") return value;
  }
  return -1;
}

int TmuxSession::UnreadInput() const {
  const int pid = ProgramPid();
  if (pid <= 0) return -1;
  // The program's standard input is the pane's terminal: its input queue as the program sees it.
  const int fd = ::open(("/proc/" + std::to_string(pid) + "/fd/0").c_str(),
                        O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  int unread = -1;
  // FIONREAD counts the waiting bytes without taking them from the program. Failure gives -1, so
  // it differs from an empty queue, 0.
  if (::ioctl(fd, FIONREAD, &unread) != 0) unread = -1;
  ::close(fd);
  return unread;
}

// Lets tmux expand the format and cuts the line end, so that results compare directly with text
// such as "1".
std::string TmuxSession::Format(const std::string& format) const {
  std::string out = Tmux("display-message -p -t 0 " + Quote(format));
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::vector<CellColour> TmuxSession::RowColours(int r) const {
  // -N keeps the blanks at the ends of the rows: their colours count too.
  std::istringstream lines(Tmux("capture-pane -t 0 -p -e -N"));
  std::string line;
  // Colours carry over from one line to the next: read from the top.
  CellColour now;
  for (int i = 1; std::getline(lines, line); ++i) {
    // Rows above r are parsed too, for what they leave in now.
    std::vector<CellColour> cells = ParseColouredLine(line, now);
    if (i == r) return cells;
  }
  return {};
}

}  // namespace zelvora::testing
