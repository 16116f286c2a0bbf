// Calculation files loaded as the form loads them (LoadCalculationAsForm) on a few threads ahead
// of the one that uses them, and handed back in their order. At most a few hundred files are
// loaded ahead, so that memory stays the same for any number of files.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "model/calculation.h"

namespace zelvora {

struct LoadedFile {
  std::filesystem::path file;
  Calculation calc;
  std::string failure;    // as LoadCalculationAsForm gives it; "" when the file was read
  std::string row;        // what the loader's prepare step made of it
  bool labelled = false;  // calc holds the built-in labels from a load before
};

class CalculationLoader {
 public:
  // Loads pathOf(0) ... pathOf(count - 1) and runs prepare on each file that was read (to
  // format its row, say); both are called from the loading threads. With a folder descriptor
  // (not -1), every file is opened by its file name in that folder.
  CalculationLoader(std::function<std::filesystem::path(std::size_t)> pathOf, std::size_t count,
                    std::function<void(LoadedFile&)> prepare = nullptr, int folder = -1);
  ~CalculationLoader();
  CalculationLoader(const CalculationLoader&) = delete;
  CalculationLoader& operator=(const CalculationLoader&) = delete;

  // The next file in order, waiting for it when it is not loaded yet; valid until the next call.
  // Call it at most count times.
  const LoadedFile& Next();

 private:
  void Load();
  std::function<std::filesystem::path(std::size_t)> pathOf_;
  std::function<void(LoadedFile&)> prepare_;
  std::size_t count_;
  int folder_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Files go in batches, so that the threads meet seldom: batch b in slot b % size.
  std::vector<std::vector<LoadedFile>> slots_;
  std::vector<bool> ready_;
  std::size_t batches_;
  std::size_t taken_ = 0;     // batches given to a loading thread
  std::size_t consumed_ = 0;  // batches taken by Next
  std::vector<LoadedFile> current_;
  std::size_t next_ = 0;  // in current_
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace zelvora
