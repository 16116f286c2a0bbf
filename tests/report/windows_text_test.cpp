/*
 * Checks the two steps that turn report lines into the Windows text: ToWindowsLetters changes
 * letter codes in place, byte for byte, and WindowsTextLines adds an empty first line and the page
 * breaks. The line tests use numbered lines, so the text of an output line tells which report line
 * it came from.
 */
#include "report/internal/windows_text.h"

#include <gtest/gtest.h>

#include "base/cp437.h"

namespace zelvora {
namespace {

TEST(ToWindowsLetters, ConvertsTheSevenLettersAndNothingElse) {
  struct Case {
    unsigned char dos;
    unsigned char windows;
  };
  const Case letters[] = {{0x8E, 0xC4}, {0x99, 0xD6}, {0x9A, 0xDC}, {0x84, 0xE4},
                          {0x94, 0xF6}, {0x81, 0xFC}, {0xE1, 0xDF}};
  // Goes through all byte values, so a byte outside the table that gets changed is caught too.
  for (int b = 0; b < 256; ++b) {
    std::string line(1, static_cast<char>(b));
    ToWindowsLetters(line);
    // A byte without a table entry is expected back as it is.
    unsigned char expected = static_cast<unsigned char>(b);
    for (const Case& c : letters) {
      if (c.dos == b) expected = c.windows;
    }
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(static_cast<unsigned char>(line[0]), expected) << "byte " << b;
  }

  // Every occurrence in a line, the line's length unchanged; é (130) keeps its code page 437 code.
  std::string line = Cp437("Müller über Öl, Straße, ÄÖÜäöüß, café");
  ToWindowsLetters(line);
  EXPECT_EQ(line,
            "M\xFCller \xFC"
            "ber \xD6l, Stra\xDF"
            "e, \xC4\xD6\xDC\xE4\xF6\xFC\xDF, caf\x82");
}

// Numbers start at 1, which matches the output index on the first page, where the empty line takes
// index 0.
ReportLines NumberedLines(int n) {
  ReportLines lines;
  for (int i = 1; i <= n; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

TEST(WindowsTextLines, EmptyFirstLineAndAFormFeedAfterEvery58Lines) {
  const ReportLines out = WindowsTextLines(NumberedLines(290));
  ASSERT_EQ(out.size(), 295u);
  EXPECT_EQ(out.front(), "");
  EXPECT_EQ(out.back(), "line 290");
  std::vector<std::size_t> formFeeds;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] == kFormFeedLine) formFeeds.push_back(i);
  }
  // After report lines 58, 116, 174 and 232 (the empty first line is output line 0).
  EXPECT_EQ(formFeeds, (std::vector<std::size_t>{59, 118, 177, 236}));
  EXPECT_EQ(out[58], "line 58");
  EXPECT_EQ(out[60], "line 59");
  EXPECT_EQ(out[237], "line 233");
}

TEST(WindowsTextLines, NoFormFeedAfterTheLastLine) {
  struct Case {
    int reportLines;
    std::size_t outLines;
  };
  // A break needs a following line: 58 lines give 1 + 58 = 59, while 59 lines give 1 + 59 + 1 =
  // 61. With no report lines only the empty first line is left.
  const Case cases[] = {{0, 1}, {1, 2}, {57, 58}, {58, 59}, {59, 61}, {116, 118}, {117, 120}};
  for (const Case& c : cases) {
    const ReportLines out = WindowsTextLines(NumberedLines(c.reportLines));
    EXPECT_EQ(out.size(), c.outLines) << c.reportLines;
    EXPECT_NE(out.back(), kFormFeedLine) << c.reportLines;
  }
}

}  // namespace
}  // namespace zelvora
