#include "util/sort_search.h"

#include <utility>

#include "base/collation.h"
#include "util/routine_end.h"

namespace zelvora {
namespace {

struct Range {
  long lo, hi;
};

bool ByteBefore(std::string_view a, std::string_view b) {
  return a < b;
}

bool GermanBefore(std::string_view a, std::string_view b) {
  return ASMCOLLATE(a, b) == 1;
}

// Whether n is a usable count for the array: 2 to its upper bound.
bool UsableCount(const std::vector<std::string>& a, long n) {
  return n >= 2 && !a.empty() && static_cast<std::size_t>(n) <= a.size() - 1;
}

// Splits a(lo..hi) around a copy of its middle element; afterwards a(lo..j) come not after the
// pivot, a(i..hi) not before it, and i > j.
void Partition(std::vector<std::string>& a, long lo, long hi, ComesBefore before, long& i,
               long& j) {
  i = lo;
  j = hi;
  const std::string pivot = a[static_cast<std::size_t>(lo + (hi - lo) / 2)];
  do {
    while (before(a[i], pivot)) ++i;
    while (before(pivot, a[j])) --j;
    if (i <= j) {
      std::swap(a[i], a[j]);
      ++i;
      --j;
    }
  } while (i <= j);
}

// Binary search over a(1..n); compare gives 0 for equal, 1 when its first argument comes first.
long BinarySearch(const std::vector<std::string>& a, long n, std::string_view key,
                  int (*compare)(std::string_view, std::string_view)) {
  long lo = 1;
  long hi = n;
  do {
    const long m = lo + (hi - lo) / 2;
    const int c = compare(a[m], key);
    if (c == 0) return m;
    if (c == 1) {
      lo = m + 1;
    } else {
      hi = m - 1;
    }
  } while (hi >= lo);
  return 0;
}

int ByteCompare(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  return c == 0 ? 0 : (c < 0 ? 1 : 2);
}

long Search(Console& con, const std::vector<std::string>& a, long n, std::string_view key,
            int (*compare)(std::string_view, std::string_view)) {
  if (!UsableCount(a, n)) EndWithMessage(con, "n von searcharray$(1..n) illegal!");
  return BinarySearch(a, n, key, compare);
}

}  // namespace

int SortWithRangeStack(Console& con, std::vector<std::string>& a, long n, ComesBefore before,
                       std::size_t stackSize) {
  if (!UsableCount(a, n)) EndWithMessage(con, "n von sortarray$(1..n) illegal!");
  std::vector<Range> stack;
  stack.reserve(stackSize);
  stack.push_back({1, n});
  while (!stack.empty()) {
    auto [lo, hi] = stack.back();
    stack.pop_back();
    while (lo < hi) {
      long i, j;
      Partition(a, lo, hi, before, i, j);
      if (stack.size() >= stackSize) EndWithMessage(con, "Sortstack-Overflow!");
      // The longer part waits on the stack; the shorter one is sorted at once.
      if (j - lo < hi - j) {
        if (i < hi) stack.push_back({i, hi});
        hi = j;
      } else {
        if (lo < j) stack.push_back({lo, j});
        lo = i;
      }
    }
  }
  return -1;
}

int sortarray(Console& con, std::vector<std::string>& a, long n) {
  return SortWithRangeStack(con, a, n, ByteBefore, kSortStackSize);
}

int sortarraycoll(Console& con, std::vector<std::string>& a, long n) {
  return SortWithRangeStack(con, a, n, GermanBefore, kSortStackSize);
}

long searcharray(Console& con, const std::vector<std::string>& a, long n, std::string_view key) {
  return Search(con, a, n, key, ByteCompare);
}

long searcharraycoll(Console& con, const std::vector<std::string>& a, long n,
                     std::string_view key) {
  return Search(con, a, n, key, ASMCOLLATE);
}

}  // namespace zelvora
