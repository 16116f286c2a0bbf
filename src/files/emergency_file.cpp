#include "files/emergency_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>

#include "files/calc_file_io.h"
#include "files/calc_file_names.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCopyBytes = 16 * 1024;  // a calculation file is under 2 kB
constexpr int kNoCopy = -1;

// Everything the signal handler reads: fixed buffers, set up before the hook is set.
struct CopyState {
  std::array<std::array<char, kCopyBytes>, 2> bytes{};
  std::array<std::size_t, 2> length{};
  std::atomic<int> current{kNoCopy};  // the buffer to write, or kNoCopy
  char file[PATH_MAX] = {};
  char temporary[PATH_MAX] = {};
  volatile sig_atomic_t writing = 0;
};

CopyState state;

bool WriteAllBytes(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

// Six letters and digits from the process number, so that the temporary name has the pattern
// of the other temporary files and is removed at a later start if this run dies half way.
std::string TemporarySuffix() {
  static constexpr char kDigits[] =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  unsigned long n = static_cast<unsigned long>(::getpid());
  std::string suffix(6, '0');
  for (char& c : suffix) {
    c = kDigits[n % 62];
    n /= 62;
  }
  return suffix;
}

bool CopyPath(char (&to)[PATH_MAX], const std::string& path) {
  if (path.size() >= sizeof to) return false;
  std::memcpy(to, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

void AppendNameLine(std::string& text, const std::optional<std::string>& name) {
  if (!name) return;
  std::string line = name->substr(0, kNameTextWidth);
  line.resize(kNameTextWidth, ' ');
  text += line;
  text += "\r\n";
}

std::string EmergencyFileText(const Calculation& calc, const std::optional<std::string>& name) {
  std::string text = CalculationFileText(calc);
  AppendNameLine(text, name);
  return text;
}

void ArmEmergencyCopy(const fs::path& dir) {
  state.current = kNoCopy;
  state.file[0] = '\0';
  if (!CopyPath(state.temporary,
                (dir / ("." + kEmergencyFileName + "." + TemporarySuffix())).string()) ||
      !CopyPath(state.file, (dir / kEmergencyFileName).string())) {
    state.file[0] = '\0';
  }
}

void KeepEmergencyCopy(std::string_view bytes) {
  if (bytes.size() > kCopyBytes) return;  // cannot happen for a calculation file
  // The buffer the handler is not reading is filled, then made the current one.
  const int next = state.current.load() == 0 ? 1 : 0;
  std::memcpy(state.bytes[next].data(), bytes.data(), bytes.size());
  state.length[next] = bytes.size();
  state.current.store(next);
}

void DropEmergencyCopy() {
  state.current.store(kNoCopy);
}

bool WriteEmergencyCopy() {
  const int current = state.current.load();
  if (current == kNoCopy || state.file[0] == '\0' || state.writing) return false;
  const int savedErrno = errno;
  state.writing = 1;
  ::unlink(state.temporary);
  const int fd =
      ::open(state.temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  bool written = fd >= 0;
  if (written) {
    written = WriteAllBytes(fd, state.bytes[current].data(), state.length[current]);
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    written = written && ::rename(state.temporary, state.file) == 0;
    if (!written) ::unlink(state.temporary);
  }
  state.writing = 0;
  errno = savedErrno;
  return written;
}

EmergencyCopy ReadEmergencyCopy(const fs::path& dir) {
  const std::vector<FileLine> lines =
      ReadFileLines(dir / kEmergencyFileName, kCalculationFileLines + 1);
  EmergencyCopy copy;
  std::vector<FileLine> calculation(
      lines.begin(),
      lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), kCalculationFileLines)));
  copy.check = ApplyCalculationLines(calculation, copy.calc);
  if (lines.size() > kCalculationFileLines) {
    const FileLine& name = lines[kCalculationFileLines];
    if (name.length == kNameTextWidth) copy.name = UpperCase437(name.text);
  }
  return copy;
}

}  // namespace zelvora
