/*
 * Runs tables of cases through routines that scan, search, shift, overwrite and combine bytes in
 * strings, with positions counted from 1. The buffers keep their length: zero bytes at the end are
 * the free room that an opening gap or a growing replacement uses up. ASMCHARSCAN reports unusable
 * arguments by a console message and ProgramEnded, while the other routines return codes. Cases
 * that are refused also state the expected buffer where the routine can change one, so partial
 * changes show up.
 */
#include "util/text_buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "console/virtual_console.h"

namespace zelvora {
namespace {

using namespace std::string_literals;

// A buffer from a text in which "0" stands for a zero byte.
std::string Buffer(std::string shown) {
  // Buffer("ABC000") is six bytes long, three letters and three bytes of free room. Since every
  // '0' is converted, a test text cannot contain the digit itself.
  for (char& c : shown) {
    if (c == '0') c = '\0';
  }
  return shown;
}

TEST(ASMCHARSCAN, FindsTheCharacterForwardAndBackward) {
  struct Case {
    std::string text;
    long start;
    int c, command;
    long expected;
  };
  // Command 1 scans forward and 2 backward, and the start position itself is included: in "ABCA" a
  // backward scan for 'A' gives 1 from position 3 but 4 from position 4. Codes outside 0 to 255
  // match nothing, so 'A' + 256 must not be cut down to 'A', while 255 must match the byte 0xFF
  // even where char is signed.
  const Case cases[] = {
      {"ABCA", 2, 'A', 1, 4}, {"ABCA", 3, 'A', 2, 1},       {"ABCA", 1, 'Z', 1, 0},
      {"ABCA", 1, 'A', 1, 1}, {"ABCA", 4, 'A', 2, 4},       {"ABCA", 4, 'B', 2, 2},
      {"ABCA", 3, 'B', 1, 0}, {"ABCA", 1, 'A' + 256, 1, 0}, {"AB\0C"s, 1, 0, 1, 3},
      {"\xFF", 1, 255, 2, 1}, {"ABCA", 4, 'Z', 2, 0},       {"ABCA", 1, -1, 1, 0},
  };
  for (const Case& c : cases) {
    VirtualConsole con;
    EXPECT_EQ(ASMCHARSCAN(con, c.text, c.start, c.c, c.command), c.expected)
        << c.text << " from " << c.start << " for " << c.c << " command " << c.command;
  }
}

TEST(ASMCHARSCAN, UnusableArgumentsEndTheProgram) {
  struct Case {
    std::string text;
    long start;
    int command;
    std::string message;
  };
  const std::string command = "Falscher ASMCHARSCAN-Command!";
  const std::string parameter = "Falsche ASMCHARSCAN-Parameter!";
  // The command is checked before the start: the empty text with start 0 and command 3 gives the
  // command message. A start must lie between 1 and the text length, so an empty text has no
  // usable start.
  const Case cases[] = {
      {"ABCA", 1, 0, command},    {"ABCA", 1, 3, command},   {"", 0, 3, command},
      {"", 1, 1, parameter},      {"ABCA", 0, 1, parameter}, {"ABCA", 5, 2, parameter},
      {"ABCA", -1, 2, parameter},
  };
  for (const Case& c : cases) {
    VirtualConsole con;
    con.Screen().PrintAt(3, 7, "x");
    EXPECT_THROW(ASMCHARSCAN(con, c.text, c.start, 'A', c.command), ProgramEnded);
    // Reads one byte more than the message and expects a blank there, so a longer message would
    // fail too.
    EXPECT_EQ(con.Screen().RowBytes(4, 1, static_cast<int>(c.message.size()) + 1), c.message + " ")
        << c.text << " " << c.start << " " << c.command;
    EXPECT_EQ(con.Screen().CursorRow(), 5);
  }
}

TEST(ASMFIND, FindsThePatternAtOrAfterTheStart) {
  struct Case {
    long start;
    std::string text, pattern;
    long expected;
  };
  // Only a start below 1 gives -99, and that check comes before the one for an empty pattern. A
  // start behind the end, such as 6 in five bytes, just finds nothing and gives 0, as does an
  // empty pattern with a usable start. Zero bytes are searched like any other byte.
  const Case cases[] = {
      {3, "XABAB", "AB", 4},    {5, "XABAB", "AB", 0},    {1, "XABAB", "AB", 2},
      {4, "XABAB", "AB", 4},    {2, "XABAB", "AB", 2},    {6, "XABAB", "AB", 0},
      {0, "XABAB", "AB", -99},  {-4, "XABAB", "AB", -99}, {0, "", "", -99},
      {1, "XABAB", "", 0},      {1, "AB", "ABC", 0},      {1, "ABC", "ABC", 1},
      {3, "AAAA", "AA", 3},     {1, "XABAB", "BB", 0},    {1, "", "A", 0},
      {2, "A\0B\0"s, "\0"s, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ASMFIND(c.start, c.text, c.pattern), c.expected)
        << c.pattern << " in " << c.text << " from " << c.start;
  }
}

TEST(ASMGAP, OpensAndClosesGapsInsideTheBuffer) {
  struct Case {
    std::string buffer;
    long position, size;
    int mode;
    int expected;
    std::string after;
  };
  // Opening two bytes at position 2 of "ABC000" moves B and C to positions 4 and 5 and drops two
  // zeros from the end; positions 2 and 3 still hold BC, which gives "ABCBC0". The last size bytes
  // must be zero in both modes, so even closing a gap in "ABCD0X" gives -9.
  const Case cases[] = {
      // Opening: the bytes from the position move to the right, the gap keeps its old bytes.
      {"ABC000", 2, 2, 2, -1, "ABCBC0"},
      {"ABCD00", 3, 2, 2, -1, "ABCDCD"},
      {"AB0", 1, 1, 2, -1, "AAB"},
      // Closing: the bytes behind the gap move to the left, zero bytes come in at the end.
      {"ABCD00", 2, 2, 1, -1, "AD0000"},
      {"ABCDE0", 1, 1, 1, -1, "BCDE00"},
      // Too little room: the gap and the zero end overlap, or the end is not zero.
      {"AB00", 2, 2, 2, -9, "AB00"},
      {"ABCD0X", 2, 2, 2, -9, "ABCD0X"},
      {"ABCD0X", 1, 1, 1, -9, "ABCD0X"},
      {"A0", 3, 1, 2, -9, "A0"},
      {"A0", 1, 5, 2, -9, "A0"},
      // Unusable arguments.
      {"", 1, 1, 1, -99, ""},
      {"ABC000", 0, 1, 2, -99, "ABC000"},
      {"ABC000", 1, 0, 2, -99, "ABC000"},
      {"ABC000", 1, -1, 2, -99, "ABC000"},
      {"ABC000", 1, 1, 0, -99, "ABC000"},
      {"ABC000", 1, 1, 3, -99, "ABC000"},
  };
  for (const Case& c : cases) {
    std::string u = Buffer(c.buffer);
    EXPECT_EQ(ASMGAP(u, c.position, c.size, c.mode), c.expected)
        << c.buffer << " at " << c.position << " size " << c.size << " mode " << c.mode;
    // Comparing the complete buffer shows that calls answered with -9 or -99 changed nothing.
    EXPECT_EQ(u, Buffer(c.after)) << c.buffer << " at " << c.position;
  }
}

TEST(ASMREPLACE, ReplacesEveryOccurrenceGrowingAndShrinking) {
  struct Case {
    std::string buffer, pattern, replacement;
    long start, gapSize;
    int gapMode;
    int expected;
    std::string after;
    long startAfter, counter;
  };
  // In the first case the pattern is found at 2, one byte is opened, and "--" is written, giving
  // "a--b-c00000" with start 4. The next match at 5 gives "a--b--c0000" and start 7, just behind
  // the last replacement. The gap size is the difference between the two lengths, with mode 2 for
  // growing and 1 for shrinking.
  const Case cases[] = {
      // Growing: a gap of the extra length opens at every occurrence.
      {"a-b-c000000", "-", "--", 1, 1, 2, 0, "a--b--c0000", 7, 2},
      // Shrinking: the surplus closes.
      {"a--b--c00", "--", "-", 1, 1, 1, 0, "a-b-c0000", 5, 2},
      {"axbxc0", "x", "", 1, 1, 1, 0, "abc000", 3, 2},
      // Same length: nothing moves.
      {"abcabc", "b", "X", 1, 0, 0, 0, "aXcaXc", 6, 2},
      {"abcabc", "b", "X", 3, 0, 0, 0, "abcaXc", 6, 1},
      // The replacement is not searched again, even when it holds the pattern.
      {"aa00", "a", "aa", 1, 1, 2, 0, "aaaa", 5, 2},
      {"abc", "x", "y", 1, 0, 0, 0, "abc", 1, 0},
      // Too small: the zero end runs out; start stays at the occurrence that did not fit.
      {"a-b-c0", "-", "--", 1, 1, 2, -9, "a--b-c", 5, 1},
      // Too small: the replacement would pass the end; nothing is written beyond it.
      {"abcab", "b", "XY", 1, 0, 0, -9, "aXYab", 5, 1},
      // Unusable arguments.
      {"abc", "b", "X", 0, 0, 0, -99, "abc", 0, 0},
      {"abc", "b", "X", 1, 0, 1, -99, "abc", 2, 0},
      {"abc000", "b", "XY", 1, 1, 3, -99, "abc000", 2, 0},
      // An empty replacement that moves nothing would find the same place forever.
      {"axb", "x", "", 1, 0, 0, -99, "axb", 2, 0},
  };
  for (const Case& c : cases) {
    std::string u = Buffer(c.buffer);
    // start is updated even when the call fails. A bad gap size or mode only shows once a match is
    // reached, so "abc" returns -99 with start already at 2, whereas an unusable start of 0 stays
    // 0. After -9, replacements made earlier remain in the buffer and in counter.
    long start = c.start;
    long counter = 0;
    EXPECT_EQ(ASMREPLACE(u, c.pattern, c.replacement, start, c.gapSize, c.gapMode, counter),
              c.expected)
        << c.buffer << ": " << c.pattern << " -> " << c.replacement;
    EXPECT_EQ(u, Buffer(c.after)) << c.buffer << ": " << c.pattern << " -> " << c.replacement;
    EXPECT_EQ(start, c.startAfter) << c.buffer << ": " << c.pattern << " -> " << c.replacement;
    EXPECT_EQ(counter, c.counter) << c.buffer << ": " << c.pattern << " -> " << c.replacement;
  }
}

TEST(ASMREPLACE, CounterCountsOnFromTheCallersValue) {
  std::string u = Buffer("x-x000");
  long start = 1;
  // The routine adds its two replacements to 5 instead of resetting the counter, so a caller who
  // wants a fresh count must set it to zero first.
  long counter = 5;
  EXPECT_EQ(ASMREPLACE(u, "x", "yy", start, 1, 2, counter), 0);
  EXPECT_EQ(u, Buffer("yy-yy0"));
  EXPECT_EQ(counter, 7);
}

TEST(ASMBITOP, CombinesARangeWithTheValue) {
  struct Case {
    std::string text;
    int value;
    long position, count;
    int operation;
    int expected;
    std::string after;
  };
  // Operation 1 is AND, 2 is OR and 3 is XOR. The bit 0x20 separates ASCII upper and lower case:
  // 0x41 | 0x20 is 0x61, and 0x62 & 0xDF is 0x42. Result 1 means a position or count below 1 and
  // wins over a bad value and operation; 2 means a range past the end, such as two bytes from
  // position 3 of "abc"; 3 a value outside 0 to 255; 4 an unknown operation.
  const Case cases[] = {
      {"ABC", 0x20, 1, 3, 2, -1, "abc"},
      {"abc", 0xDF, 2, 1, 1, -1, "aBc"},
      {"abc", 0x20, 2, 2, 3, -1, "aBC"},
      {"abc", 0, 3, 1, 1, -1, "ab\0"s},
      {"\x80\x01", 255, 1, 2, 3, -1, "\x7F\xFE"},
      {"abc", 0x20, 0, 1, 1, 1, "abc"},
      {"abc", 0x20, 1, 0, 1, 1, "abc"},
      {"abc", 300, 0, 1, 9, 1, "abc"},
      {"abc", 0x20, 3, 2, 1, 2, "abc"},
      {"abc", 0x20, 4, 1, 1, 2, "abc"},
      {"", 0x20, 1, 1, 1, 2, ""},
      {"abc", 256, 1, 3, 1, 3, "abc"},
      {"abc", -1, 1, 3, 1, 3, "abc"},
      {"abc", 0x20, 1, 3, 0, 4, "abc"},
      {"abc", 0x20, 1, 3, 4, 4, "abc"},
  };
  for (const Case& c : cases) {
    std::string t = c.text;
    EXPECT_EQ(ASMBITOP(t, c.value, c.position, c.count, c.operation), c.expected)
        << c.text << " " << c.value << " " << c.position << " " << c.count << " " << c.operation;
    EXPECT_EQ(t, c.after) << c.text << " " << c.operation;
  }
}

TEST(ASMXORKEY, TwiceWithTheSameKeyGivesTheTextBack) {
  // The s suffix keeps the embedded zero bytes; a plain literal turned into a string would stop at
  // the first one. The key is longer than the text, and its surplus bytes are not needed.
  const std::string original = "Geheime Kalkulation\x81\xE1\0!"s;
  const std::string key = "Schl\x81ssel mit \xFF und \0 und mehr Bytes"s;
  std::string t = original;
  EXPECT_EQ(ASMXORKEY(t, key), -1);
  EXPECT_NE(t, original);
  EXPECT_EQ(t[0], static_cast<char>('G' ^ 'S'));
  EXPECT_EQ(ASMXORKEY(t, key), -1);
  EXPECT_EQ(t, original);

  std::string same = "AB";
  // Equal bytes cancel to zero, but the length stays 2, so the result must not be handled as a
  // zero-terminated string.
  EXPECT_EQ(ASMXORKEY(same, "AB"), -1);
  EXPECT_EQ(same, "\0\0"s);

  std::string empty;
  // Code 99 covers both an empty text and a key shorter than the text; the key is not repeated to
  // fill up the length.
  EXPECT_EQ(ASMXORKEY(empty, "key"), 99);
  std::string longer = "longer";
  EXPECT_EQ(ASMXORKEY(longer, "short"), 99);
  EXPECT_EQ(longer, "longer");
}

}  // namespace
}  // namespace zelvora
