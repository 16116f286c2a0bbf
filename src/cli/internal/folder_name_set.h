// The calculation files an import has named so far, as the folder sees them (case and blanks
// before the dot not counted), in 8 bytes a name whatever their number: a table of a million
// rows costs 8 MB here.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zelvora {

class FolderNameSet {
 public:
  // Adds the file of a base name (code page 437, at most 8 characters); false when it was
  // there already.
  bool Insert(std::string_view base);

 private:
  bool Contains(std::uint64_t key) const;
  std::vector<std::uint64_t> recent_;               // the last few, unsorted
  std::vector<std::vector<std::uint64_t>> blocks_;  // the others, each sorted
};

}  // namespace zelvora
