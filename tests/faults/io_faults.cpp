// An LD_PRELOAD library that makes one call of the program's file writing fail, as a full or
// broken disk would: the N-th of the calls below that touch a path inside one folder fails with
// EIO or ENOSPC; every other call goes through. Set by the environment:
//
//   ZELVORA_FAULT_DIR    the folder (absolute); calls on paths outside it are not counted
//   ZELVORA_FAULT_AT     N, the call that fails (1 is the first); 0 or unset: none fails
//   ZELVORA_FAULT_ERRNO  "EIO" (default) or "ENOSPC"
//   ZELVORA_FAULT_COUNT  a file that holds the number of calls counted so far (in its first 16
//                        bytes), and after them, once one has failed, "failed KIND PATH\n"
//   ZELVORA_FAULT_STALL  a kind of call ("syncfs", "rename", ...): the first of that kind inside
//                        the folder waits a minute before it goes through, so that a test can
//                        signal the program at that point
//
// Counted: an open that may write or make a file (O_WRONLY, O_RDWR, O_CREAT, O_TMPFILE) or opens
// a folder (to sync it), mkstemp and mkostemp, write, fsync, fdatasync, syncfs, rename,
// renameat, renameat2 and linkat. Where a call names no path (write, the syncs) the path of its
// descriptor counts; for a rename or a link, the new name.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Settings {
  char dir[4096] = {};
  std::size_t dirLength = 0;
  long failAt = 0;
  int error = EIO;
  int countFd = -1;
  char stallKind[32] = {};
};

Settings settings;
std::atomic<long> counted{0};
std::atomic<bool> ready{false};

template <class Fn>
Fn Real(const char* name) {
  return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void ReadSettings() {
  const char* dir = std::getenv("ZELVORA_FAULT_DIR");
  if (dir == nullptr || dir[0] != '/') return;
  std::snprintf(settings.dir, sizeof settings.dir, "%s", dir);
  settings.dirLength = std::strlen(settings.dir);
  while (settings.dirLength > 1 && settings.dir[settings.dirLength - 1] == '/')
    settings.dir[--settings.dirLength] = 0;
  if (const char* at = std::getenv("ZELVORA_FAULT_AT")) settings.failAt = std::atol(at);
  if (const char* e = std::getenv("ZELVORA_FAULT_ERRNO"); e && std::strcmp(e, "ENOSPC") == 0)
    settings.error = ENOSPC;
  if (const char* count = std::getenv("ZELVORA_FAULT_COUNT")) {
    using Open = int (*)(const char*, int, ...);
    settings.countFd = Real<Open>("open")(count, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  }
  if (const char* stall = std::getenv("ZELVORA_FAULT_STALL"))
    std::snprintf(settings.stallKind, sizeof settings.stallKind, "%s", stall);
  ready = true;
}

bool Inside(const char* path) {
  return std::strncmp(path, settings.dir, settings.dirLength) == 0 &&
         (path[settings.dirLength] == '/' || path[settings.dirLength] == 0);
}

// The absolute path of name relative to dirFd (AT_FDCWD: the working folder).
void Resolve(int dirFd, const char* name, char* out, std::size_t size) {
  if (name == nullptr) {
    out[0] = 0;
    return;
  }
  if (name[0] == '/') {
    std::snprintf(out, size, "%s", name);
    return;
  }
  char base[4096] = {};
  if (dirFd == AT_FDCWD) {
    if (::getcwd(base, sizeof base) == nullptr) base[0] = 0;
  } else {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", dirFd);
    const ssize_t n = ::readlink(link, base, sizeof base - 1);
    base[n > 0 ? n : 0] = 0;
  }
  // base, "/", name, cut to size (a path that long is inside no test's folder anyway).
  std::size_t at = 0;
  for (const char* part : {static_cast<const char*>(base), "/", name}) {
    for (; *part != 0 && at + 1 < size; ++part) out[at++] = *part;
  }
  out[at] = 0;
}

void PathOfDescriptor(int fd, char* out, std::size_t size) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, out, size - 1);
  out[n > 0 ? n : 0] = 0;
}

// Counts a call on path; true when it is the one to fail (errno is then set).
std::atomic<bool> stalled{false};

bool Fails(const char* kind, const char* path) {
  if (!ready || !Inside(path)) return false;
  if (settings.stallKind[0] != 0 && std::strcmp(kind, settings.stallKind) == 0 &&
      !stalled.exchange(true)) {
    const timespec minute{60, 0};
    ::nanosleep(&minute, nullptr);
  }
  const long n = ++counted;
  const bool fails = n == settings.failAt;
  if (settings.countFd >= 0) {
    // The count in a field of 16 bytes at the start, written again while another thread has
    // counted past it meanwhile, so that the last count stands.
    for (long shown = n;;) {
      char text[32];
      const int length = std::snprintf(text, sizeof text, "%-15ld\n", shown);
      if (::pwrite(settings.countFd, text, static_cast<std::size_t>(length), 0) < 0) break;
      const long now = counted.load();
      if (now <= shown) break;
      shown = now;
    }
    if (fails) {
      char line[4200];
      const int length = std::snprintf(line, sizeof line, "failed %s %s\n", kind, path);
      if (::pwrite(settings.countFd, line, static_cast<std::size_t>(length), 16) < 0) return fails;
    }
  }
  if (fails) errno = settings.error;
  return fails;
}

bool FailsOnPath(const char* kind, int dirFd, const char* name) {
  if (!ready) return false;
  char path[4096];
  Resolve(dirFd, name, path, sizeof path);
  return Fails(kind, path);
}

bool FailsOnDescriptor(const char* kind, int fd) {
  if (!ready) return false;
  char path[4096];
  PathOfDescriptor(fd, path, sizeof path);
  return Fails(kind, path);
}

bool Counts(int flags) {
  return (flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0 || (flags & O_TMPFILE) == O_TMPFILE ||
         (flags & O_DIRECTORY) != 0;
}

mode_t ModeOf(int flags, va_list args) {
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE
             ? static_cast<mode_t>(va_arg(args, int))
             : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  if (Counts(flags) && FailsOnPath("open", AT_FDCWD, path)) return -1;
  using Fn = int (*)(const char*, int, ...);
  static const Fn real = Real<Fn>("open");
  return real(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  if (Counts(flags) && FailsOnPath("open", AT_FDCWD, path)) return -1;
  using Fn = int (*)(const char*, int, ...);
  static const Fn real = Real<Fn>("open64");
  return real(path, flags, mode);
}

int openat(int dirFd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  if (Counts(flags) && FailsOnPath("openat", dirFd, path)) return -1;
  using Fn = int (*)(int, const char*, int, ...);
  static const Fn real = Real<Fn>("openat");
  return real(dirFd, path, flags, mode);
}

int openat64(int dirFd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = ModeOf(flags, args);
  va_end(args);
  if (Counts(flags) && FailsOnPath("openat", dirFd, path)) return -1;
  using Fn = int (*)(int, const char*, int, ...);
  static const Fn real = Real<Fn>("openat64");
  return real(dirFd, path, flags, mode);
}

int mkostemp(char* pattern, int flags) {
  if (FailsOnPath("mkostemp", AT_FDCWD, pattern)) return -1;
  using Fn = int (*)(char*, int);
  static const Fn real = Real<Fn>("mkostemp");
  return real(pattern, flags);
}

int mkostemp64(char* pattern, int flags) {
  if (FailsOnPath("mkostemp", AT_FDCWD, pattern)) return -1;
  using Fn = int (*)(char*, int);
  static const Fn real = Real<Fn>("mkostemp64");
  return real(pattern, flags);
}

int mkstemp(char* pattern) {
  if (FailsOnPath("mkstemp", AT_FDCWD, pattern)) return -1;
  using Fn = int (*)(char*);
  static const Fn real = Real<Fn>("mkstemp");
  return real(pattern);
}

ssize_t write(int fd, const void* data, size_t size) {
  if (FailsOnDescriptor("write", fd)) return -1;
  using Fn = ssize_t (*)(int, const void*, size_t);
  static const Fn real = Real<Fn>("write");
  return real(fd, data, size);
}

int fsync(int fd) {
  if (FailsOnDescriptor("fsync", fd)) return -1;
  using Fn = int (*)(int);
  static const Fn real = Real<Fn>("fsync");
  return real(fd);
}

int fdatasync(int fd) {
  if (FailsOnDescriptor("fdatasync", fd)) return -1;
  using Fn = int (*)(int);
  static const Fn real = Real<Fn>("fdatasync");
  return real(fd);
}

int syncfs(int fd) {
  if (FailsOnDescriptor("syncfs", fd)) return -1;
  using Fn = int (*)(int);
  static const Fn real = Real<Fn>("syncfs");
  return real(fd);
}

int rename(const char* from, const char* to) {
  if (FailsOnPath("rename", AT_FDCWD, to)) return -1;
  using Fn = int (*)(const char*, const char*);
  static const Fn real = Real<Fn>("rename");
  return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  if (FailsOnPath("renameat", toDir, to)) return -1;
  using Fn = int (*)(int, const char*, int, const char*);
  static const Fn real = Real<Fn>("renameat");
  return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  if (FailsOnPath("renameat2", toDir, to)) return -1;
  using Fn = int (*)(int, const char*, int, const char*, unsigned);
  static const Fn real = Real<Fn>("renameat2");
  return real(fromDir, from, toDir, to, flags);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  if (FailsOnPath("linkat", toDir, to)) return -1;
  using Fn = int (*)(int, const char*, int, const char*, int);
  static const Fn real = Real<Fn>("linkat");
  return real(fromDir, from, toDir, to, flags);
}

}  // extern "C"
