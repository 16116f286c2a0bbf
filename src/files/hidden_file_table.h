// The hidden temporary files a writer of many files has on the disk, kept where a signal that
// ends the program can remove them: a table of fixed slots, allocated before writing starts, so
// that the handler needs nothing but unlinkat (async-signal-safe) to remove every one.
#pragma once

#include <signal.h>

#include <atomic>
#include <climits>
#include <cstddef>
#include <memory>
#include <string_view>

namespace zelvora {

class HiddenFileTable {
 public:
  // slots files of the folder open as dirFd at most at once. The table is entered where the
  // handler finds it until it is destroyed (eight tables at once at most; a ninth is not).
  HiddenFileTable(int dirFd, std::size_t slots);
  ~HiddenFileTable();
  HiddenFileTable(const HiddenFileTable&) = delete;
  HiddenFileTable& operator=(const HiddenFileTable&) = delete;

  // Called before the hidden file of slot is made: false when the program is ending (then no
  // file may be made). The handler waits until Made or Gone follows.
  bool BeginMaking(std::size_t slot);
  // The file of slot now exists under name (in the folder).
  void Made(std::size_t slot, std::string_view name);
  // The file of slot is renamed or removed, or was never made.
  void Gone(std::size_t slot);

  struct Slot {
    std::atomic<int> state{0};  // kFree, kMaking, kMade
    char name[NAME_MAX + 1] = {};
  };

 private:
  friend void RemoveHiddenFilesOfEveryTable() noexcept;
  int dirFd_;
  std::size_t count_;
  std::unique_ptr<Slot[]> slots_;
};

// Removes the hidden files of every table, first stopping every writer from making new ones; for
// a signal handler, async-signal-safe. Waits (a few seconds at most) for files being made.
void RemoveHiddenFilesOfEveryTable() noexcept;

// While one exists, SIGINT, SIGTERM, SIGHUP and the other catchable signals that end a process
// (SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPWR) first remove
// the hidden files of every table, then end the process as they would have. Only signals whose
// handling is the default are taken (an ignored SIGHUP under nohup stays ignored); the handling
// before is back when it is destroyed.
class HiddenFilesRemovedOnEndingSignals {
 public:
  HiddenFilesRemovedOnEndingSignals();
  ~HiddenFilesRemovedOnEndingSignals();
  HiddenFilesRemovedOnEndingSignals(const HiddenFilesRemovedOnEndingSignals&) = delete;
  HiddenFilesRemovedOnEndingSignals& operator=(const HiddenFilesRemovedOnEndingSignals&) = delete;

 private:
  unsigned long taken_ = 0;  // bit i: the i-th of the signals above was taken
};

// Blocks those signals in the calling thread while it exists, so that threads started meanwhile
// (which inherit the mask) never run the handler: it runs on a thread that makes no hidden files
// and so never waits for itself.
class EndingSignalsBlocked {
 public:
  EndingSignalsBlocked();
  ~EndingSignalsBlocked();
  EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
  EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

 private:
  sigset_t old_;
};

}  // namespace zelvora
