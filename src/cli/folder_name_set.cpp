#include "cli/internal/folder_name_set.h"

#include <algorithm>

#include "files/calc_file_names.h"

namespace zelvora {
namespace {

constexpr std::size_t kRecentNames = 256;
// Blocks are merged up to this size, so that a merge never holds much more than one block
// twice and a look-up searches few blocks.
constexpr std::size_t kMergedBlock = 1 << 17;

// The name's bytes in upper case without trailing blanks, packed into one number (no name holds
// a 0 byte, so that distinct names give distinct numbers).
std::uint64_t KeyOf(std::string_view base) {
  const std::string folded = UpperCase437(WithoutTrailingBlanks(base));
  std::uint64_t key = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    key = key << 8 | (i < folded.size() ? static_cast<unsigned char>(folded[i]) : 0u);
  }
  return key;
}

}  // namespace

bool FolderNameSet::Contains(std::uint64_t key) const {
  if (std::find(recent_.begin(), recent_.end(), key) != recent_.end()) return true;
  return std::any_of(blocks_.begin(), blocks_.end(), [key](const std::vector<std::uint64_t>& b) {
    return std::binary_search(b.begin(), b.end(), key);
  });
}

bool FolderNameSet::Insert(std::string_view base) {
  const std::uint64_t key = KeyOf(base);
  if (Contains(key)) return false;
  recent_.push_back(key);
  if (recent_.size() < kRecentNames) return true;
  std::sort(recent_.begin(), recent_.end());
  blocks_.push_back(std::move(recent_));
  recent_.clear();
  // Like a binary counter: two blocks of the same size become one.
  while (blocks_.size() >= 2 && blocks_.back().size() == blocks_[blocks_.size() - 2].size() &&
         blocks_.back().size() < kMergedBlock) {
    std::vector<std::uint64_t>& first = blocks_[blocks_.size() - 2];
    std::vector<std::uint64_t> merged(first.size() + blocks_.back().size());
    std::merge(first.begin(), first.end(), blocks_.back().begin(), blocks_.back().end(),
               merged.begin());
    blocks_.pop_back();
    blocks_.back() = std::move(merged);
  }
  return true;
}

}  // namespace zelvora
