#include "files/emergency_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstring>
#include <ctime>

#include "base/fd_write.h"
#include "files/calc_file_io.h"
#include "files/calc_file_names.h"
#include "files/replace_files.h"

namespace zelvora {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCopyBytes = 16 * 1024;  // a calculation file is under 2 kB
constexpr int kNoCopy = -1;
constexpr std::size_t kCopyNames = 10;  // ZELVORA.SAV, ZELVORA1.SAV ... ZELVORA9.SAV

constexpr std::size_t kNameBytes = NAME_MAX + 1;

// Everything the signal handler reads: fixed buffers, set up before the hook is set. The folder
// is held open and every name is taken relative to it, so that the copy goes into the folder
// where it is now, even after it was renamed or moved while the program ran.
struct CopyState {
  std::array<std::array<char, kCopyBytes>, 2> bytes{};
  std::array<std::size_t, 2> length{};
  std::atomic<int> current{kNoCopy};        // the buffer to write, or kNoCopy
  int folder = -1;                          // the working folder, held open
  char names[kCopyNames][kNameBytes] = {};  // the names a copy may take, in this order
  char own[kNameBytes] = {};  // the copy this run writes over (restored or written); empty: none
  char temporary[kNameBytes] = {};
  volatile sig_atomic_t armed = 0;
  volatile sig_atomic_t writing = 0;
};

CopyState state;
int restoredLock = -1;  // the restored copy, held open and locked against other runs

// Six letters and digits from the time of the start, so that a run with the same process number
// as a killed one does not take its name.
std::string TimeSuffix() {
  static constexpr char kDigits[] =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  unsigned long long n = static_cast<unsigned long long>(std::time(nullptr));
  std::string suffix(6, '0');
  for (char& c : suffix) {
    c = kDigits[n % 62];
    n /= 62;
  }
  return suffix;
}

bool CopyName(char (&to)[kNameBytes], const std::string& name) {
  if (name.size() >= sizeof to) return false;
  std::memcpy(to, name.c_str(), name.size() + 1);
  return true;
}

// Gives the written temporary file the first free copy name, never replacing anything there
// (another run's copy, a folder, a link): rename without replacing, or a hard link where the
// file system cannot do that. True when it has a name; it then becomes this run's own.
bool TakeFreeName() {
  for (const char* name : state.names) {
    const int at = state.folder;
    if (::renameat2(at, state.temporary, at, name, RENAME_NOREPLACE) == 0 ||
        ((errno == EINVAL || errno == ENOSYS) && ::linkat(at, state.temporary, at, name, 0) == 0 &&
         ::unlinkat(at, state.temporary, 0) == 0)) {
      std::memcpy(state.own, name, std::strlen(name) + 1);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool IsCopyName(std::string_view name) {
  if (name == kEmergencyFileName) return true;
  return name.size() == 12 && name.substr(0, 7) == "ZELVORA" && name[7] >= '1' && name[7] <= '9' &&
         name.substr(8) == ".SAV";
}

constexpr int kOpenToLock = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

// Whether another running instance holds the file as its restored copy.
bool HeldByAnotherRun(const fs::path& file) {
  const int fd = ::open(file.c_str(), kOpenToLock);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

// Whether file lies in the folder the copy is armed for (the same folder, by device and inode).
bool InArmedFolder(const fs::path& file) {
  const fs::path parent = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  struct stat armed {};
  struct stat folder {};
  return state.folder >= 0 && ::fstat(state.folder, &armed) == 0 &&
         ::stat(parent.c_str(), &folder) == 0 && armed.st_dev == folder.st_dev &&
         armed.st_ino == folder.st_ino;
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

std::string EmergencyCopyName(std::size_t n) {
  return n == 0 ? kEmergencyFileName : "ZELVORA" + std::to_string(n) + ".SAV";
}

void ArmEmergencyCopy(const fs::path& dir) {
  if (restoredLock >= 0) ::close(restoredLock);
  restoredLock = -1;
  state.armed = 0;
  state.current = kNoCopy;
  state.own[0] = '\0';
  if (state.folder >= 0) ::close(state.folder);
  state.folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that may be written but not listed is still held (only its sync is then left out).
  if (state.folder < 0) state.folder = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  bool fits =
      state.folder >= 0 &&
      CopyName(state.temporary, TemporaryFileName(kEmergencyFileName, ::getpid(), TimeSuffix()));
  for (std::size_t n = 0; n < kCopyNames; ++n) {
    fits = fits && CopyName(state.names[n], EmergencyCopyName(n));
  }
  state.armed = fits ? 1 : 0;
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
  if (current == kNoCopy || !state.armed || state.writing) return false;
  const int savedErrno = errno;
  state.writing = 1;
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  const int at = state.folder;
  int fd = ::openat(at, state.temporary, kFlags, 0666);
  if (fd < 0 && errno == EEXIST && ::unlinkat(at, state.temporary, 0) == 0) {
    fd = ::openat(at, state.temporary, kFlags, 0666);  // left by this run's own earlier write
  }
  bool written = fd >= 0;
  if (written) {
    written =
        WriteAllBytes(fd, std::string_view(state.bytes[current].data(), state.length[current]));
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    if (!written) ::unlinkat(at, state.temporary, 0);
  }
  if (written) {
    // Over this run's own copy; else under a free name; with none free the temporary file
    // stays as the copy, which the next start offers as well, and is this run's own.
    if ((state.own[0] == '\0' || ::renameat(at, state.temporary, at, state.own) != 0) &&
        !TakeFreeName()) {
      std::memcpy(state.own, state.temporary, std::strlen(state.temporary) + 1);
    }
    ::fsync(at);
  }
  state.writing = 0;
  errno = savedErrno;
  return written;
}

std::string OwnCopyName() {
  return std::string(state.own);
}

bool HoldRestoredCopy(const fs::path& file) {
  ReleaseRestoredCopy(false);
  const int fd = ::open(file.c_str(), kOpenToLock);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(fd);
    return false;
  }
  restoredLock = fd;
  // Only a copy in the folder the copy is armed for becomes the run's own (a name in that folder).
  if (!InArmedFolder(file) || !CopyName(state.own, file.filename().string())) state.own[0] = '\0';
  return true;
}

void ReleaseRestoredCopy(bool remove) {
  if (remove && state.own[0] != '\0') ::unlinkat(state.folder, state.own, 0);
  if (restoredLock >= 0) ::close(restoredLock);
  restoredLock = -1;
  state.own[0] = '\0';
}

std::vector<EmergencyCopyFile> FindEmergencyCopies(const fs::path& dir) {
  std::vector<EmergencyCopyFile> copies;
  DIR* folder = ::opendir(dir.c_str());
  if (folder == nullptr) return copies;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string name = entry->d_name;
    if (!IsCopyName(name)) {
      // The temporary file of a write that was cut off: offered once its writer has ended.
      const std::optional<TemporaryFile> t = ParseTemporaryFileName(name);
      if (!t || t->file != kEmergencyFileName || !TemporaryWriterGone(*t)) continue;
    }
    EmergencyCopyFile copy{dir / name, name, 0};
    struct stat info {};
    if (::lstat(copy.file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (HeldByAnotherRun(copy.file)) continue;
    copy.written = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
    copies.push_back(std::move(copy));
  }
  ::closedir(folder);
  std::sort(copies.begin(), copies.end(),
            [](const EmergencyCopyFile& a, const EmergencyCopyFile& b) {
              return a.written != b.written ? a.written > b.written : a.name < b.name;
            });
  return copies;
}

EmergencyCopy ReadEmergencyCopy(const fs::path& file) {
  bool cut = false;
  const std::vector<FileLine> lines = ReadFileLines(file, kCalculationFileLines + 1, &cut);
  EmergencyCopy copy;
  std::vector<FileLine> calculation(
      lines.begin(),
      lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), kCalculationFileLines)));
  copy.check = ApplyCalculationLines(calculation, copy.calc);
  if (cut && copy.check == FileCheck::kValid) copy.check = FileCheck::kNotCalculationFile;
  if (lines.size() > kCalculationFileLines) {
    const FileLine& name = lines[kCalculationFileLines];
    if (name.length == kNameTextWidth) copy.name = UpperCase437(name.text);
  }
  return copy;
}

}  // namespace zelvora
