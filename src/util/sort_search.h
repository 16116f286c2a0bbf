// Sorting and binary searching of text arrays. The arrays count from 1 as the library's callers
// do: the elements 1 to n of a vector take part, element 0 is never touched, and the array's upper
// bound is size() - 1.
//
// A count n below 2 or above the upper bound ends the program with "n von sortarray$(1..n)
// illegal!" (the sorts) or "n von searcharray$(1..n) illegal!" (the searches) on a line of its
// own on the console's text screen (ProgramEnded).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace zelvora {

// The sort keeps its pending ranges on a stack of this many entries.
inline constexpr std::size_t kSortStackSize = 32;

// Sorts the elements 1 to n of a in place in byte order (byte by byte, a text that is a beginning
// of the other first); returns -1.
int sortarray(Console& con, std::vector<std::string>& a, long n);
// The same in German order (ASMCOLLATE); elements that collate equal may end in any order.
int sortarraycoll(Console& con, std::vector<std::string>& a, long n);

// The index of an element of 1 to n equal to key in byte order, or 0; a must be sorted in byte
// order.
long searcharray(Console& con, const std::vector<std::string>& a, long n, std::string_view key);
// The index of an element that collates equal to key (ASMCOLLATE), or 0; a must be sorted in
// German order.
long searcharraycoll(Console& con, const std::vector<std::string>& a, long n, std::string_view key);

// Whether a comes before b.
using ComesBefore = bool (*)(std::string_view a, std::string_view b);

// The quicksort behind sortarray and sortarraycoll, with a range stack of stackSize entries.
// When a range would have to wait on a full stack, "Sortstack-Overflow!" ends the program. With
// 32 entries that cannot happen: the longer part waits, so the stack holds about log2(n) ranges.
int SortWithRangeStack(Console& con, std::vector<std::string>& a, long n, ComesBefore before,
                       std::size_t stackSize);

}  // namespace zelvora
