// Small helpers for the file tests: whole files written and read as bytes, the failure number
// of a file operation.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "base/program_end.h"

namespace zelvora::testing {

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines joined with the given line end, the last one included.
inline std::string JoinLines(const std::vector<std::string>& lines, std::string_view end = "\r\n") {
  std::string text;
  for (const auto& l : lines) {
    text += l;
    text += end;
  }
  return text;
}

// The names in dir, sorted, for checking that nothing was left behind.
inline std::vector<std::string> NamesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The number of the PlatformFailure that f throws, 0 when it throws none.
inline int FailureNumberOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const PlatformFailure& failure) {
    return failure.number;
  }
  return 0;
}

}  // namespace zelvora::testing
