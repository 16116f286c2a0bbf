/*
 * Loads a numbered list of calculation files on a few threads and hands them back one by one in
 * list order. Each thread takes the next batch number, fills the batch without holding the lock
 * and puts it into a ring of slots. Next() swaps the oldest batch out of the ring, which makes
 * room for another. Counters, flags and slots are shared under mutex_, and changed_ wakes both
 * sides.
 */
#include "cli/internal/calc_loader.h"

#include <sched.h>

#include <algorithm>

#include "base/messages.h"
#include "cli/internal/calc_sources.h"

namespace zelvora {
namespace {

// Files in a batch, batches loaded ahead of the one handed back, and the threads that load them.
constexpr std::size_t kBatch = 32;
constexpr std::size_t kWindow = 8;
constexpr std::size_t kMaxThreads = 4;

// The cores this process may run on (taskset, a container's share), at least 1: more loading
// threads than that only take turns.
std::size_t UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
    return static_cast<std::size_t>(CPU_COUNT(&set));
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

CalculationLoader::CalculationLoader(std::function<std::filesystem::path(std::size_t)> pathOf,
                                     std::size_t count, std::function<void(LoadedFile&)> prepare,
                                     int folder)
    : pathOf_(std::move(pathOf)),
      prepare_(std::move(prepare)),
      count_(count),
      folder_(folder),
      slots_(kWindow),
      ready_(kWindow, false),
      batches_((count + kBatch - 1) / kBatch) {
  // 70 files make (70 + 31) / 32 = 3 batches and so at most 3 threads; no files, no threads.
  const std::size_t threads = std::min({kMaxThreads, UsableCores(), batches_});
  for (std::size_t t = 0; t < threads; ++t) threads_.emplace_back([this] { Load(); });
}

CalculationLoader::~CalculationLoader() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void CalculationLoader::Load() {
  std::vector<LoadedFile> batch;
  for (;;) {
    std::size_t b = 0;
    {
      std::unique_lock lock(mutex_);
      // Batch 8 shares slot 0 with batch 0, so it may only be taken once Next() has emptied that
      // slot.
      changed_.wait(lock,
                    [&] { return stop_ || taken_ == batches_ || taken_ < consumed_ + kWindow; });
      if (stop_ || taken_ == batches_) return;
      b = taken_++;
    }
    const std::size_t first = b * kBatch;
    batch.resize(std::min(kBatch, count_ - first));
    for (std::size_t k = 0; k < batch.size(); ++k) {
      LoadedFile& loaded = batch[k];
      try {
        loaded.file = pathOf_(first + k);
        loaded.failure = folder_ >= 0
                             ? LoadCalculationAsForm(folder_, loaded.file.filename().native(),
                                                     loaded.calc, loaded.labelled)
                             : LoadCalculationAsForm(loaded.file, loaded.calc);
        // Entries go round the ring and are loaded again; this tells the next load that the labels
        // are already there.
        loaded.labelled = folder_ >= 0;
        if (loaded.failure.empty() && prepare_) prepare_(loaded);
      } catch (const std::exception&) {
        loaded.failure = std::string(kFileUnreadable);
      }
    }
    {
      const std::lock_guard lock(mutex_);
      std::swap(slots_[b % kWindow], batch);
      ready_[b % kWindow] = true;
    }
    changed_.notify_all();
  }
}

// The reference holds until the call that moves on to the next batch: its swap gives the old
// entries back to the threads. At most count calls may be made, as nothing ends the wait after the
// last batch.
const LoadedFile& CalculationLoader::Next() {
  if (next_ == current_.size()) {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return ready_[consumed_ % kWindow]; });
      std::swap(current_, slots_[consumed_ % kWindow]);
      ready_[consumed_ % kWindow] = false;
      ++consumed_;
    }
    changed_.notify_all();
    next_ = 0;
  }
  return current_[next_++];
}

}  // namespace zelvora
