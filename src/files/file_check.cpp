#include "files/file_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "base/file_check_result.h"

namespace zelvora {
namespace {

constexpr std::size_t kLongestName = 127;

// Hidden in the Unix sense: the last part of the name starts with ".".
bool IsHiddenName(std::string_view name) {
  const std::size_t slash = name.find_last_of('/');
  const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
  return !last.empty() && last.front() == '.';
}

bool MayNotWrite(const std::string& path, const struct stat& info) {
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

int BASFILETEST(const std::filesystem::path& dir, std::string_view name) {
  if (name.empty() || name.size() > kLongestName) return FileTestResult::BadName;
  // The name gets a buffer of its own; a zero byte inside it would cut it short.
  if (name.find('\0') != std::string_view::npos) return FileTestResult::NoStatus;
  const std::string path = (dir / std::string(name)).string();
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return FileTestResult::NoStatus;
  const bool regular = S_ISREG(info.st_mode);
  const bool directory = S_ISDIR(info.st_mode);
  if (IsHiddenName(name) || (!regular && !directory)) return FileTestResult::Hidden;
  if (directory) return FileTestResult::Directory;
  if (MayNotWrite(path, info)) return FileTestResult::ReadOnly;
  return FileTestResult::Usable;
}

}  // namespace zelvora
