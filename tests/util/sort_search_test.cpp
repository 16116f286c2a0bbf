/*
 * Checks in-place sorting and binary-style lookup on string arrays counted from 1, in plain byte
 * order and in German collation order. Test data gets a marker at index 0, a sort or search runs
 * on it with an explicit element count, and the result is compared with std::sort or with listed
 * values. A finished sort returns -1 and a search returns the position found or 0. A refused count
 * ends the program by throwing ProgramEnded, after a message on the virtual console that a shared
 * helper reads back from the screen.
 */
#include "util/sort_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "base/collation.h"
#include "base/cp437.h"
#include "console/virtual_console.h"

namespace zelvora {
namespace {

// An array counted from 1: element 0 holds a marker that no routine may touch.
std::vector<std::string> Array(std::vector<std::string> elements) {
  // The marker shifts the given elements so that index k is element k counted from 1. Comparing
  // whole arrays built this way also shows that index 0 was left alone.
  elements.insert(elements.begin(), "element 0");
  return elements;
}

// std::string_view compares bytes as unsigned values even where char is signed, so bytes from 0x80
// up come after all ASCII characters.
bool ByteBefore(std::string_view a, std::string_view b) {
  return a < b;
}

TEST(sortarray, SortsInByteOrderKeepingEqualElements) {
  VirtualConsole con;
  std::vector<std::string> a =
      Array({"b", "a", "B", "", "a", Cp437("ä"), "ab", "A", "b", Cp437("Ä"), "a"});
  EXPECT_EQ(sortarray(con, a, 11), -1);
  // In code page 437 ä is 0x84 and Ä is 0x8E, so both follow "b" and ä precedes Ä. The empty
  // string comes first.
  EXPECT_EQ(a, Array({"", "A", "B", "a", "a", "a", "ab", "b", "b", Cp437("ä"), Cp437("Ä")}));
}

TEST(sortarray, SortsOnlyTheFirstNElements) {
  VirtualConsole con;
  std::vector<std::string> a = Array({"c", "b", "a", "0"});
  // The array holds four elements but n is 3. "0" would sort before the letters, so its staying
  // last shows that nothing past n is moved.
  EXPECT_EQ(sortarray(con, a, 3), -1);
  EXPECT_EQ(a, Array({"a", "b", "c", "0"}));
}

TEST(sortarraycoll, SortsInGermanOrderWithEqualKeysTogether) {
  VirtualConsole con;
  // The expected order treats ü as u and ß as ss and ignores case and hyphens. "Mueller" is
  // therefore a class of its own before "Müller", because e comes before l at the third letter.
  const std::vector<std::string> elements = {"Zebra",   Cp437("Müller"), "STRASSE", "abc",
                                             "Mueller", Cp437("Äpfel"),  "ABC",     Cp437("Straße"),
                                             "Muller",  "Apfel",         "a-b-c",   "Zebra"};
  std::vector<std::string> a = Array(elements);
  EXPECT_EQ(sortarraycoll(con, a, 12), -1);
  EXPECT_EQ(a[0], "element 0");
  // The classes of equal keys in their order; inside a class any order is right.
  const std::vector<std::vector<std::string>> classes = {
      {"abc", "ABC", "a-b-c"},     {"Apfel", Cp437("Äpfel")},    {"Mueller"},
      {Cp437("Müller"), "Muller"}, {"STRASSE", Cp437("Straße")}, {"Zebra", "Zebra"}};
  // Starts at 1 to skip the marker. The class sizes 3, 2, 1, 2, 2, 2 give the starts 1, 4, 6, 7,
  // 9, 11 and cover all 12 elements.
  std::size_t i = 1;
  for (const auto& cls : classes) {
    std::vector<std::string> got(a.begin() + i, a.begin() + i + cls.size());
    std::vector<std::string> want = cls;
    // Sorting both sides by bytes removes the order inside the class from the comparison, while a
    // missing or doubled element still shows.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << "class starting at " << i;
    i += cls.size();
  }
}

// Arrays whose shapes are hard for a quicksort: sorted, reversed, all equal, few distinct values,
// organ pipe and random, in both orders.
TEST(sortarray, SortsEveryShapeOfLargeArrays) {
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(7);
  const std::string letters = Cp437("aAbBäÄöÖüÜßsS z-");
  auto randomText = [&] {
    std::string t;
    const int length = static_cast<int>(random() % 8);
    for (int k = 0; k < length; ++k) t += letters[random() % letters.size()];
    return t;
  };
  const int n = 5000;
  std::vector<std::vector<std::string>> shapes(6);
  for (int k = 0; k < n; ++k) {
    char number[16];
    // Zero padding makes byte order agree with numeric order: "000009" comes before "000010",
    // whereas "9" would come after "10".
    std::snprintf(number, sizeof number, "%06d", k);
    shapes[0].push_back(number);
    shapes[1].push_back(number);
    shapes[2].push_back("same");
    shapes[3].push_back(std::string(1, static_cast<char>('a' + k % 3)));
    // Rises from 0 to 2499, then falls from 2500 to 1, so the values 1 to 2499 each occur twice.
    std::snprintf(number, sizeof number, "%06d", k < n / 2 ? k : n - k);
    shapes[4].push_back(number);
    shapes[5].push_back(randomText());
  }
  std::reverse(shapes[1].begin(), shapes[1].end());
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    VirtualConsole con;
    std::vector<std::string> bytes = Array(shapes[s]);
    EXPECT_EQ(sortarray(con, bytes, n), -1);
    std::vector<std::string> want = shapes[s];
    std::sort(want.begin(), want.end(), ByteBefore);
    EXPECT_EQ(std::vector<std::string>(bytes.begin() + 1, bytes.end()), want) << "shape " << s;

    // Starts again from the unsorted shape; reusing bytes would hand the second sort an array that
    // is already in byte order.
    std::vector<std::string> german = Array(shapes[s]);
    EXPECT_EQ(sortarraycoll(con, german, n), -1);
    std::vector<CollationKey> keys;
    for (std::size_t k = 1; k < german.size(); ++k) keys.push_back(GermanCollationKey(german[k]));
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << "shape " << s;
    std::vector<std::string> got(german.begin() + 1, german.end());
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << "shape " << s << ": elements lost or doubled";
  }
}

// Runs call, which must end the program with message on a line of its own.
template <class Call>
void ExpectEndsWithMessage(VirtualConsole& con, Call call, const std::string& message) {
  TextScreen& s = con.Screen();
  s.Clear();
  // Leaves text in the middle of row 5, so a message printed without a line break first would miss
  // row 6, column 1.
  s.PrintAt(5, 10, "before");
  try {
    call();
    // ADD_FAILURE does not leave the function, so the screen checks below still run.
    ADD_FAILURE() << "the program did not end";
  } catch (const ProgramEnded& ended) {
    EXPECT_NE(ended.status, 0);
  }
  // The message stands on a line of its own: the next row, from column 1.
  EXPECT_EQ(s.RowBytes(6, 1, static_cast<int>(message.size())), message);
  EXPECT_EQ(s.RowBytes(6, static_cast<int>(message.size()) + 1),
            std::string(80 - message.size(), ' '));
  EXPECT_EQ(s.CursorRow(), 7);
  EXPECT_EQ(s.CursorCol(), 1);
}

TEST(sortarray, UnusableCountsEndTheProgram) {
  const std::string sortMessage = "n von sortarray$(1..n) illegal!";
  const std::string searchMessage = "n von searcharray$(1..n) illegal!";
  // The array has three elements besides the marker, so 4 is too many; 1, 0 and -3 are refused
  // because fewer than two elements are not accepted.
  for (long n : {1L, 0L, -3L, 4L}) {
    VirtualConsole con;
    std::vector<std::string> a = Array({"c", "b", "a"});
    ExpectEndsWithMessage(
        con, [&] { sortarray(con, a, n); }, sortMessage);
    ExpectEndsWithMessage(
        con, [&] { sortarraycoll(con, a, n); }, sortMessage);
    ExpectEndsWithMessage(
        con, [&] { searcharray(con, a, n, "b"); }, searchMessage);
    ExpectEndsWithMessage(
        con, [&] { searcharraycoll(con, a, n, "b"); }, searchMessage);
    EXPECT_EQ(a, Array({"c", "b", "a"})) << n;
  }
  VirtualConsole con;
  // Here even index 0 is absent. An upper bound computed as size() - 1 in unsigned arithmetic
  // would wrap to a huge number and let n = 2 through.
  std::vector<std::string> empty;
  ExpectEndsWithMessage(
      con, [&] { sortarray(con, empty, 2); }, sortMessage);
}

TEST(sortarray, FullRangeStackEndsTheProgram) {
  VirtualConsole con;
  std::vector<std::string> a;
  // Fills 21 entries from 'u' down to 'a'; 'u' lands at index 0, leaving 20 elements in descending
  // order to sort.
  for (int k = 20; k >= 0; --k) a.push_back(std::string(1, static_cast<char>('a' + k)));
  // With room for one range, the second part that has to wait finds the stack full.
  ExpectEndsWithMessage(
      con, [&] { SortWithRangeStack(con, a, 20, ByteBefore, 1); }, "Sortstack-Overflow!");
  // With 32 entries even a large array never fills the stack.
  std::vector<std::string> large(1 << 17);
  std::mt19937 random(3);
  for (auto& t : large) t = std::to_string(random());
  EXPECT_EQ(SortWithRangeStack(con, large, (1 << 17) - 1, ByteBefore, kSortStackSize), -1);
  EXPECT_TRUE(std::is_sorted(large.begin() + 1, large.end()));
}

TEST(searcharray, FindsElementsInByteOrder) {
  VirtualConsole con;
  const std::vector<std::string> abc = Array({"A", "B", "C"});
  struct Case {
    std::string key;
    long expected;
  };
  const Case cases[] = {{"C", 3}, {"BB", 0}, {"A", 1}, {"B", 2}, {"", 0}, {"D", 0}, {"a", 0}};
  for (const Case& c : cases) EXPECT_EQ(searcharray(con, abc, 3, c.key), c.expected) << c.key;

  // Every element of a larger sorted array is found at its place; texts between them are not.
  std::vector<std::string> many;
  // All numbers have five digits, so byte order is numeric order. The even ones from 10000 to
  // 11998 are present, and the odd ones searched below are not.
  for (int k = 0; k < 1000; ++k) many.push_back(std::to_string(10000 + 2 * k));
  std::vector<std::string> a = Array(many);
  for (int k = 0; k < 1000; ++k) {
    EXPECT_EQ(searcharray(con, a, 1000, std::to_string(10000 + 2 * k)), k + 1);
    EXPECT_EQ(searcharray(con, a, 1000, std::to_string(10001 + 2 * k)), 0);
  }
}

TEST(searcharraycoll, FindsElementsThatCollateEqual) {
  VirtualConsole con;
  const std::vector<std::string> a = Array({"Apfel", "Mueller", Cp437("Straße"), "Zebra"});
  struct Case {
    std::string key;
    long expected;
  };
  // Hyphens and case do not matter, and "Zebra|Tier" matches "Zebra", so the bar and what follows
  // do not count. A mere beginning such as "Apfe" is not a match.
  const Case cases[] = {{"STRASSE", 3}, {"strasse", 3},    {Cp437("Äpfel"), 1},
                        {"zebra", 4},   {"Mue-ller", 2},   {"Muller", 0},
                        {"Apfe", 0},    {"Zebra|Tier", 4}, {"", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(searcharraycoll(con, a, 4, c.key), c.expected) << ToUtf8(c.key);
  }
  // The byte search does not see them as equal.
  EXPECT_EQ(searcharray(con, a, 4, "STRASSE"), 0);
}

}  // namespace
}  // namespace zelvora
