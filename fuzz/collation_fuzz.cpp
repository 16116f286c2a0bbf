// Fuzzes the collating comparisons: for any two texts the answer is 0, 1 or 2, a text equals
// itself, and swapping the texts swaps 1 and 2.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/collation.h"

namespace {

int Swapped(int r) {
  return r == 1 ? 2 : r == 2 ? 1 : r;
}

void Check(int (*compare)(std::string_view, std::string_view), std::string_view a,
           std::string_view b) {
  const int ab = compare(a, b);
  if (ab < 0 || ab > 2) std::abort();
  if (compare(b, a) != Swapped(ab)) std::abort();
  if (compare(a, a) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = all.find('\n');
  const std::string_view a = all.substr(0, cut);
  const std::string_view b =
      cut == std::string_view::npos ? std::string_view() : all.substr(cut + 1);
  Check(zelvora::ASMCOLLATE, a, b);
  Check(zelvora::ASMCOLLATE2, a, b);
  return 0;
}
