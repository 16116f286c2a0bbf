#include "files/hidden_file_table.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace zelvora {
namespace {

constexpr int kFree = 0;
constexpr int kMaking = 1;
constexpr int kMade = 2;

constexpr std::size_t kMaxTables = 8;
std::atomic<HiddenFileTable*> tables[kMaxTables];
// Set by the handler before it reads the tables; a writer that sees it makes no file.
std::atomic<bool> ending{false};

// Waiting for a file being made: 1 ms at a time, 5 s at most.
constexpr int kWaitSteps = 5000;

constexpr int kEndingSignals[] = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
                                  SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPWR};
constexpr std::size_t kSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];
struct sigaction before[kSignalCount];

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kEndingSignals) sigaddset(&set, sig);
  return set;
}

void OnEndingSignal(int sig) {
  RemoveHiddenFilesOfEveryTable();
  ::signal(sig, SIG_DFL);
  ::raise(sig);  // held back until the handler returns, then it ends the process
}

}  // namespace

HiddenFileTable::HiddenFileTable(int dirFd, std::size_t slots)
    : dirFd_(dirFd), count_(slots), slots_(std::make_unique<Slot[]>(slots)) {
  for (std::atomic<HiddenFileTable*>& t : tables) {
    HiddenFileTable* none = nullptr;
    if (t.compare_exchange_strong(none, this)) break;
  }
}

HiddenFileTable::~HiddenFileTable() {
  for (std::atomic<HiddenFileTable*>& t : tables) {
    HiddenFileTable* self = this;
    if (t.compare_exchange_strong(self, nullptr)) break;
  }
}

bool HiddenFileTable::BeginMaking(std::size_t slot) {
  slots_[slot].state.store(kMaking);
  // Both sequentially consistent: either the handler sees kMaking and waits, or this sees
  // ending and makes nothing.
  if (!ending.load()) return true;
  slots_[slot].state.store(kFree);
  return false;
}

void HiddenFileTable::Made(std::size_t slot, std::string_view name) {
  Slot& s = slots_[slot];
  const std::size_t n = std::min(name.size(), sizeof s.name - 1);
  std::memcpy(s.name, name.data(), n);
  s.name[n] = 0;
  s.state.store(kMade);
}

void HiddenFileTable::Gone(std::size_t slot) {
  slots_[slot].state.store(kFree);
}

void RemoveHiddenFilesOfEveryTable() noexcept {
  ending.store(true);
  for (std::atomic<HiddenFileTable*>& entry : tables) {
    HiddenFileTable* t = entry.load();
    if (t == nullptr) continue;
    for (std::size_t i = 0; i < t->count_; ++i) {
      HiddenFileTable::Slot& s = t->slots_[i];
      for (int step = 0; s.state.load() == kMaking && step < kWaitSteps; ++step) {
        const timespec ms{0, 1000000};
        ::nanosleep(&ms, nullptr);
      }
      // A file renamed meanwhile is no longer there; unlinkat then fails and changes nothing.
      if (s.state.load() == kMade) ::unlinkat(t->dirFd_, s.name, 0);
    }
  }
}

HiddenFilesRemovedOnEndingSignals::HiddenFilesRemovedOnEndingSignals() {
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    struct sigaction current {};
    if (::sigaction(kEndingSignals[i], nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
        (current.sa_flags & SA_SIGINFO) != 0)
      continue;
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    action.sa_mask = EndingSignals();
    if (::sigaction(kEndingSignals[i], &action, &before[i]) == 0) taken_ |= 1ul << i;
  }
}

HiddenFilesRemovedOnEndingSignals::~HiddenFilesRemovedOnEndingSignals() {
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    if ((taken_ & (1ul << i)) != 0) ::sigaction(kEndingSignals[i], &before[i], nullptr);
  }
}

EndingSignalsBlocked::EndingSignalsBlocked() {
  const sigset_t set = EndingSignals();
  ::pthread_sigmask(SIG_BLOCK, &set, &old_);
}

EndingSignalsBlocked::~EndingSignalsBlocked() {
  ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

}  // namespace zelvora
