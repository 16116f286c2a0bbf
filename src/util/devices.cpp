#include "util/devices.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace zelvora {
namespace {

constexpr int kReady = -1;
constexpr int kIoError = 3;
constexpr int kNotSelected = 4;
constexpr int kOutOfPaper = 5;
constexpr int kBusy = 7;

constexpr int kNotReady = 128;
constexpr int kMediaTypeNotFound = 12;
constexpr int kCrcError = 16;

// How long the printer output waits between two looks at the printer and the keyboard.
constexpr auto kPrinterPoll = std::chrono::milliseconds(20);

bool Exists(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0;
}

// The status of a printer port from its status lines, in the order not selected, out of paper,
// I/O error, busy. USB printers report no busy line: their status byte leaves it clear.
int StatusFromLines(int lines, bool hasBusyLine) {
  if ((lines & LP_PSELECD) == 0) return kNotSelected;
  if ((lines & LP_POUTPA) != 0) return kOutOfPaper;
  if ((lines & LP_PERRORP) == 0) return kIoError;
  if (hasBusyLine && (lines & LP_PBUSY) == 0) return kBusy;
  return kReady;
}

// A printer device, and whether it is a parallel port (with a busy line) or a USB printer.
struct Printer {
  std::filesystem::path device;
  bool parallel = true;
};

std::optional<Printer> FindPrinter(int printer, const std::filesystem::path& devices) {
  if (printer < 1 || printer > 3) return std::nullopt;
  const std::string unit = "lp" + std::to_string(printer - 1);
  if (Exists(devices / unit)) return Printer{devices / unit, true};
  if (Exists(devices / "usb" / unit)) return Printer{devices / "usb" / unit, false};
  return std::nullopt;
}

// The status of an open printer device: its status lines where it has them, else ready.
int StatusOfOpenDevice(int fd, const Printer& printer) {
  int lines = 0;
  if (::ioctl(fd, LPGETSTATUS, &lines) != 0) return kReady;
  return StatusFromLines(lines, printer.parallel);
}

int StatusFromOpenError(int err) {
  switch (err) {
    case ENOENT:
    case ENXIO:
    case ENODEV: return kNotSelected;
    case EBUSY: return kBusy;
    case ENOSPC: return kOutOfPaper;
    default: return kIoError;
  }
}

// Writes one byte with SIGPIPE held back, so that a pipe whose reader has gone gives EPIPE
// instead of ending the process; a SIGPIPE raised by this write is taken away again.
ssize_t WriteByteWithoutSigpipe(int fd, const char& b) {
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  const ssize_t written = ::write(fd, &b, 1);
  const int err = errno;
  if (written < 0 && err == EPIPE && !wasPending) {
    const timespec now{0, 0};
    while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = err;
  return written;
}

int OpenPrinter(const std::filesystem::path& device) {
  return ::open(device.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// A printer that the output is sent to; it is opened when it can be, and again after a failure.
class PrinterPort {
 public:
  PrinterPort(int printer, const std::filesystem::path& devices)
      : printer_(printer), devices_(devices) {}
  ~PrinterPort() { Close(); }
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  // Sends one byte when the printer is ready and takes it; false when it has to wait.
  bool Send(char b) {
    if (broken_) return false;
    if (fd_ < 0) {
      found_ = FindPrinter(printer_, devices_);
      if (!found_) return false;
      fd_ = OpenPrinter(found_->device);
      if (fd_ < 0) return false;
    }
    if (StatusOfOpenDevice(fd_, *found_) != kReady) return false;
    const ssize_t written = WriteByteWithoutSigpipe(fd_, b);
    if (written == 1) return true;
    if (written < 0 && errno == EPIPE) broken_ = true;
    if (written < 0 && errno != EAGAIN && errno != EINTR) Close();
    return false;
  }
  // The printer is a pipe whose reader has gone: nothing more can be sent.
  bool Broken() const { return broken_; }

 private:
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  int printer_;
  std::filesystem::path devices_;
  std::optional<Printer> found_;
  int fd_ = -1;
  bool broken_ = false;
};

// Reads a waiting key, if any: whether it was Esc. Other keys are dropped.
bool EscPressed(Console& con) {
  const std::optional<KeyString> key = con.PollKey();
  return key && *key == kEsc;
}

}  // namespace

int ASMDIRTEST(const std::filesystem::path& dir, std::string_view name) {
  if (name.empty() || name.size() >= 64) return 99;
  if (name.find('\0') != std::string_view::npos) return 4;
  struct stat st {};
  if (::stat((dir / std::filesystem::path(std::string(name))).c_str(), &st) != 0) return 4;
  return S_ISDIR(st.st_mode) ? -1 : 5;
}

std::filesystem::path PrinterDevice(int printer, const std::filesystem::path& devices) {
  const std::optional<Printer> found = FindPrinter(printer, devices);
  return found ? found->device : std::filesystem::path();
}

int ASMPRNSTATUS(int printer, const std::filesystem::path& devices) {
  if (printer < 1 || printer > 3) return 99;
  const std::optional<Printer> found = FindPrinter(printer, devices);
  if (!found) return kNotSelected;
  const int fd = OpenPrinter(found->device);
  if (fd < 0) return StatusFromOpenError(errno);
  const int status = StatusOfOpenDevice(fd, *found);
  ::close(fd);
  return status;
}

int ASMPRNTEXT(Console& con, int printer, std::string_view text,
               const std::filesystem::path& devices) {
  if (printer < 1 || printer > 3) return 99;
  if (text.empty()) return 0;
  PrinterPort port(printer, devices);
  for (const char b : text) {
    while (!port.Send(b)) {
      if (port.Broken()) return kIoError;
      if (EscPressed(con)) return 1;
      std::this_thread::sleep_for(kPrinterPoll);
    }
  }
  return -1;
}

int ASMDRIVETEST(int drive, const std::filesystem::path& devices) {
  if (drive != 1 && drive != 2) return 99;
  const std::filesystem::path device = devices / ("fd" + std::to_string(drive - 1));
  const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == EMEDIUMTYPE ? kMediaTypeNotFound : kNotReady;
  char sector[512];
  const ssize_t got = ::pread(fd, sector, sizeof sector, 0);
  const int err = errno;
  ::close(fd);
  if (got > 0) return -1;
  if (got == 0) return kNotReady;  // no medium: nothing to read
  switch (err) {
    case EMEDIUMTYPE: return kMediaTypeNotFound;
    case EIO: return kCrcError;
    default: return kNotReady;
  }
}

}  // namespace zelvora
