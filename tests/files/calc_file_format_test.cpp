/*
 * Tests the calculation file as text and as read back: a title line, 26 input values, then a label
 * and a value for each of 20 detail items, 67 lines in all. ExampleCalculation feeds both the
 * exact-bytes test and the round trip. Numbers are written with 15 significant digits, so reloaded
 * values are compared with Rounded15 of the saved ones. The rules test fills the calculation with
 * marks of its own first, which tells a field left alone from one set to 0 or to a default.
 */
#include "files/calc_file_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "base/cp437.h"
#include "files/calc_file_io.h"
#include "files/file_fixture.h"
#include "model/number_text.h"
#include "support/temp_dir.h"

namespace zelvora {
namespace {

using testing::JoinLines;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// 27 characters and 38 blanks make the 65 of a title line, so writing neither pads nor cuts it.
const std::string kTitle = "Roman, gebunden, 320 Seiten" + std::string(38, ' ');

TEST(CalculationFileText, NumberLines) {
  // A blank takes the place of the minus sign, a blank ends the line, and no 0 stands before the
  // point. 1e14 has 15 digits and stays plain; 1e15 would need 16 and gets an exponent. Likewise
  // .00000025 stays plain with 8 places, while 0.0123456789012345 would need 16.
  const struct {
    double value;
    const char* line;
  } cases[] = {
      {0, " 0 "},
      {12.5, " 12.5 "},
      {-0.5, "-.5 "},
      {1000, " 1000 "},
      {0.00000025, " .00000025 "},
      {1e14, " 100000000000000 "},
      {1e15, " 1D+15 "},
      {1234567890123456, " 1.23456789012346D+15 "},
      {0.0123456789012345, " 1.23456789012345D-02 "},
      {-1.5e-20, "-1.5D-20 "},
      {-2, "-2 "},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberLine(c.value), c.line) << c.value;
}

// A calculation whose input values are the example number lines, with two edited labels.
Calculation ExampleCalculation() {
  Calculation calc = NewCalculation();
  calc.TitleLine = kTitle;
  // These fill inputs 0 to 10, in the order of the lines expected in ExactBytesOfAWrittenFile; a
  // change here needs the same change there.
  const double values[] = {
      0,        12.5, -0.5, 1000, 0.00000025, 1e14, 1e15, 1234567890123456, 0.0123456789012345,
      -1.5e-20, -2};
  for (std::size_t i = 0; i < std::size(values); ++i) calc.InputItems[i].value = values[i];
  calc.InputItems[Input::kDeckungsbeitrag].value = 777.25;
  // Labels are 24 bytes wide after conversion. In Cp437 the ö of the other label is the single
  // byte 0x94, so blanks are counted by characters and not by UTF-8 bytes.
  calc.DetailItems[1].label = Cp437("Satz und Lithos         ");
  calc.DetailItems[1].value = 1500;
  calc.DetailItems[20].label = Cp437("Lizenzerlöse            ");
  calc.DetailItems[20].value = 0.5;
  return calc;
}

TEST(CalculationFileText, ExactBytesOfAWrittenFile) {
  TempDir dir;
  const auto file = dir.path() / "ABC.DAT";
  WriteCalculationFile(file, ExampleCalculation());

  std::vector<std::string> lines = {kTitle,
                                    " 0 ",
                                    " 12.5 ",
                                    "-.5 ",
                                    " 1000 ",
                                    " .00000025 ",
                                    " 100000000000000 ",
                                    " 1D+15 ",
                                    " 1.23456789012346D+15 ",
                                    " 1.23456789012345D-02 ",
                                    "-1.5D-20 ",
                                    "-2 "};
  // Inputs 11 to 24 keep the 0 of a new calculation; input 25 follows with 777.25.
  for (int i = 11; i < 25; ++i) lines.push_back(" 0 ");
  lines.push_back(" 777.25 ");
  lines.push_back("Satz und Lithos         ");
  lines.push_back(" 1500 ");
  // The escape \x94 ends before the s only because s is no hex digit; a letter from a to f there
  // would become part of it.
  const char* defaults[] = {"HK-fix ", "Hk-var. ", "So. Kosten ", "Sonst. Erl\x94se "};
  // Items 1 and 20 have edited labels; those between keep their defaults, in groups of five. k = 2
  // gives "HK-fix 2", k = 6 gives "Hk-var. 1" and k = 19 gives group 3, number 4.
  for (int k = 2; k <= 19; ++k) {
    std::string label = defaults[(k - 1) / 5] + std::to_string((k - 1) % 5 + 1);
    label.resize(24, ' ');
    lines.push_back(label);
    lines.push_back(" 0 ");
  }
  lines.push_back("Lizenzerl\x94se            ");
  lines.push_back(" .5 ");
  // 1 title, 26 inputs and 20 pairs. A miscount in the list built here stops the test before the
  // bytes are compared.
  ASSERT_EQ(lines.size(), 67u);
  EXPECT_EQ(ReadBytes(file), JoinLines(lines));
}

TEST(CalculationFileText, TitleIsPaddedOrCutTo65) {
  Calculation calc = NewCalculation();
  calc.TitleLine = "Kurz";
  // 67 bytes are the 65 of the title and its CR LF, so the check also shows where the line ends.
  EXPECT_EQ(CalculationFileText(calc).substr(0, 67), "Kurz" + std::string(61, ' ') + "\r\n");
  calc.TitleLine = std::string(70, 'x');
  EXPECT_EQ(CalculationFileText(calc).substr(0, 67), std::string(65, 'x') + "\r\n");
}

// The value as its 15 significant digits give it back.
double Rounded15(double v) {
  char text[64];
  // One digit before the point and 14 after it make 15.
  std::snprintf(text, sizeof text, "%.14e", v);
  return std::strtod(text, nullptr);
}

TEST(CalculationFileText, SaveAndLoadGiveTheSameCalculation) {
  TempDir dir;
  Calculation saved = ExampleCalculation();
  saved.InputItems[Input::kHonorarpauschale].value = 1.0 / 3.0;
  // The sum is a little below 0.8 in binary; with 15 digits it is written as .8 and comes back as
  // 0.8, so comparing with the saved value itself would fail.
  saved.InputItems[Input::kHonorarsatzLpAnr].value = 0.1 + 0.7;
  saved.DetailItems[7].value = 2.0 / 7.0;
  // Bytes above 0x7F must come back as they are, without any conversion.
  saved.DetailItems[7].label = std::string(24, '\xC4');
  const auto file = dir.path() / "ROUND.DAT";
  WriteCalculationFile(file, saved);

  Calculation loaded = NewCalculation();
  ASSERT_EQ(ReadCalculationFile(file, loaded), FileCheck::kValid);
  EXPECT_EQ(loaded.TitleLine, saved.TitleLine);
  for (int i = 0; i < kInputCount; ++i) {
    EXPECT_EQ(loaded.InputItems[i].value, Rounded15(saved.InputItems[i].value)) << "input " << i;
  }
  // Detail items count from 1, unlike the inputs, which count from 0.
  for (int k = 1; k <= kDetailCount; ++k) {
    EXPECT_EQ(loaded.DetailItems[k].label, saved.DetailItems[k].label) << "detail " << k;
    EXPECT_EQ(loaded.DetailItems[k].value, Rounded15(saved.DetailItems[k].value)) << k;
  }
}

// The reader's rules on small files. Each file is read into a calculation whose inputs are all 7
// and whose detail items hold labels and values of their own, so that what a rule keeps shows.
TEST(ReadCalculationFile, RulesForShortOddAndForeignFiles) {
  const std::string title(65, 'T');
  const std::string label23(23, 'L');
  const std::string label24 = "Papier" + std::string(18, ' ');
  std::vector<std::string> full = {title};
  // Each value tells its place: input i, counted from 0, holds i + 1 and detail item k holds 100 +
  // k. In the list, item k has its label at 25 + 2k and its value at 26 + 2k, so item 1 is at 27
  // and 28.
  for (int i = 0; i < 26; ++i) full.push_back(" " + std::to_string(i + 1) + " ");
  for (int k = 1; k <= 20; ++k) {
    full.push_back(label24);
    full.push_back(" " + std::to_string(100 + k) + " ");
  }
  std::vector<std::string> eighty = full;
  // 13 lines beyond the 67; a 999 in the result would mean that the reader ran past the last
  // detail item.
  for (int i = 0; i < 13; ++i) eighty.push_back(" 999 ");
  std::vector<std::string> shortLabel = full;
  shortLabel[27] = label23;  // label of detail item 1
  std::vector<std::string> noNumber = full;
  noNumber[2] = "abc";  // input 1
  noNumber[28] = "";    // value of detail item 1

  struct Expect {
    FileCheck check;
    std::string title;
    double input0, input1, input25;
    std::string label1, label2;
    double detail1, detail20;
  };
  const std::string defaultLabel1 = DefaultDetailLabel(1);
  const std::string defaultLabel2 = DefaultDetailLabel(2);
  // A missing input line keeps the old 7, but a missing detail line gives the default label and 0.
  // A line without a number gives 0, not the old value. A label of 23 characters is replaced by
  // the default while its value is still read. A first line of 64 or 66 characters changes the
  // verdict, yet the fields are filled all the same. The empty file changes nothing.
  const struct {
    const char* name;
    std::string bytes;
    Expect expect;
  } cases[] = {
      {"one line",
       title + "\r\n",
       {FileCheck::kValid, title, 7, 7, 7, defaultLabel1, defaultLabel2, 0, 0}},
      {"67 lines",
       JoinLines(full),
       {FileCheck::kValid, title, 1, 2, 26, label24, label24, 101, 120}},
      {"80 lines",
       JoinLines(eighty),
       {FileCheck::kValid, title, 1, 2, 26, label24, label24, 101, 120}},
      {"23-character label",
       JoinLines(shortLabel),
       {FileCheck::kValid, title, 1, 2, 26, defaultLabel1, label24, 101, 120}},
      {"line without a number",
       JoinLines(noNumber),
       {FileCheck::kValid, title, 1, 0, 26, label24, label24, 0, 120}},
      {"LF line ends",
       JoinLines(full, "\n"),
       {FileCheck::kValid, title, 1, 2, 26, label24, label24, 101, 120}},
      {"no line end at the end",
       JoinLines(full).substr(0, JoinLines(full).size() - 2),
       {FileCheck::kValid, title, 1, 2, 26, label24, label24, 101, 120}},
      {"64-character first line",
       std::string(64, 'T') + "\r\n 5 \r\n",
       {FileCheck::kNotCalculationFile, std::string(64, 'T'), 5, 7, 7, defaultLabel1, defaultLabel2,
        0, 0}},
      {"66-character first line",
       std::string(66, 'T') + "\r\n",
       {FileCheck::kNotCalculationFile, std::string(66, 'T'), 7, 7, 7, defaultLabel1, defaultLabel2,
        0, 0}},
      {"empty file",
       "",
       {FileCheck::kEmpty, "old title", 7, 7, 7, "old label 1", "old label 2", 5, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(dir.path() / "F.DAT", c.bytes);
    Calculation calc = NewCalculation();
    calc.TitleLine = "old title";
    // 7 occurs in no file of the table as input 0, 1 or 25, so a 7 in the result means the input
    // was left alone.
    for (auto& item : calc.InputItems) item.value = 7;
    calc.DetailItems[1].label = "old label 1";
    calc.DetailItems[2].label = "old label 2";
    for (int k = 1; k <= kDetailCount; ++k) calc.DetailItems[k].value = 5;

    EXPECT_EQ(ReadCalculationFile(dir.path() / "F.DAT", calc), c.expect.check);
    EXPECT_EQ(calc.TitleLine, c.expect.title);
    EXPECT_EQ(calc.InputItems[Input::kLadenpreis].value, c.expect.input0);
    EXPECT_EQ(calc.InputItems[Input::kVerkaufsauflage].value, c.expect.input1);
    EXPECT_EQ(calc.InputItems[Input::kDeckungsbeitrag].value, c.expect.input25);
    EXPECT_EQ(calc.DetailItems[1].label, c.expect.label1);
    EXPECT_EQ(calc.DetailItems[2].label, c.expect.label2);
    EXPECT_EQ(calc.DetailItems[1].value, c.expect.detail1);
    EXPECT_EQ(calc.DetailItems[20].value, c.expect.detail20);
  }
}

TEST(ReadCalculationFile, LineEndsAcrossReadsAndLongLines) {
  // A CR at the end of one piece and its LF at the start of the next are one line end.
  LineCollector collector(3);
  collector.Feed("ab\r");
  // The LF completes the CR of the first piece. After cd the first CR ends the line by itself, and
  // the CR LF behind it ends an empty line: three lines in all.
  collector.Feed("\ncd\r\r\n");
  const auto lines = collector.Finish();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "ab");
  EXPECT_EQ(lines[1].text, "cd");
  EXPECT_EQ(lines[2].text, "");

  // A line longer than what is kept still counts its full length, and the next line follows.
  const std::string huge(kKeptLineBytes + 10, '9');
  const auto split = SplitFileLines(huge + "\r\n 3 \r\n", 5);
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(split[0].length, huge.size());
  EXPECT_EQ(split[0].text.size(), kKeptLineBytes);
  EXPECT_EQ(split[1].text, " 3 ");
}

TEST(ClampLoadedValues, CraftedValuesAreAdmittedLikeTypedOnes) {
  // A value out of range becomes 0, not the nearest limit: 1000000 gives 0 while 999999.99 stays.
  // Small amounts are not rounded, so 0.004 stays too. Reading does not do this by itself: the
  // round trip above gets 1e15 and -2 back.
  Calculation calc = NewCalculation();
  calc.InputItems[Input::kMehrwertsteuersatz].value = -100;
  calc.InputItems[Input::kLadenpreis].value = 1e300;
  calc.InputItems[Input::kVerkaufsauflage].value = 999999.99;
  calc.InputItems[Input::kRabattsatz].value = std::nan("");
  calc.DetailItems[4].value = 1000000;
  calc.DetailItems[5].value = 0.004;
  ClampLoadedValues(calc);
  EXPECT_EQ(calc.InputItems[Input::kMehrwertsteuersatz].value, 0);
  EXPECT_EQ(calc.InputItems[Input::kLadenpreis].value, 0);
  EXPECT_EQ(calc.InputItems[Input::kVerkaufsauflage].value, 999999.99);
  EXPECT_EQ(calc.InputItems[Input::kRabattsatz].value, 0);
  EXPECT_EQ(calc.DetailItems[4].value, 0);
  EXPECT_EQ(calc.DetailItems[5].value, 0.004);
}

}  // namespace
}  // namespace zelvora
