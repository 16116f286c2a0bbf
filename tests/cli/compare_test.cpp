// `zelvora compare`: calculations side by side.
#include <gtest/gtest.h>

#include "cli/cli_fixture.h"

namespace zelvora {
namespace {

using testing::CliFolder;
using testing::RunCli;

// getline drops the line feeds, and a final one adds no empty line, so the line counts below are
// exact.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The expected rows are built from widths: 24 for the label, then 2 blanks and 17 characters for
// each column. The second column thus starts at 26 + 17 + 2 = 45.
std::string Blanks(std::size_t n) {
  return std::string(n, ' ');
}

// Example A as a hardcover, the same at 12.50 as a paperback with a long title, and a copy.
struct Titles : CliFolder {
  // Built after the base CliFolder, whose dir it needs, and destroyed before it. The tests pass
  // bare names such as HARD.DAT, which must be found in that folder.
  testing::InFolder inFolder{dir.path()};
  Titles() {
    Write("HARD.DAT", testing::ExampleA());
    Calculation paperback = testing::ExampleA();
    paperback.TitleLine = testing::Title("Taschenbuch mit einem langen Titel über zwei Zeilen");
    paperback.InputItems[Input::kLadenpreis].value = 12.5;
    Write("PAPER.DAT", paperback);
    Calculation copy = testing::ExampleA();
    copy.TitleLine = testing::Title("Kopie");
    Write("COPY.DAT", copy);
  }
};

TEST(Compare, TwoFilesSideBySideWithTheirDifference) {
  Titles titles;
  const auto run = RunCli({"compare", "HARD.DAT", "PAPER.DAT"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  // Four title lines and the file names, a rule, 26 inputs, a rule, 26 results: the inputs start
  // at index 6, the results at 33.
  ASSERT_EQ(lines.size(), 5u + 1 + 26 + 1 + 26);
  // The titles wrapped to the column width, aligned to the bottom above the file names.
  EXPECT_EQ(lines[0], Blanks(45) + "Taschenbuch mit");
  EXPECT_EQ(lines[1], Blanks(45) + "einem langen");
  EXPECT_EQ(lines[2], Blanks(45) + "Titel über zwei");
  EXPECT_EQ(lines[3], Blanks(26) + "Beispiel A" + Blanks(9) + "Zeilen");
  EXPECT_EQ(lines[4],
            Blanks(26) + "HARD.DAT" + Blanks(11) + "PAPER.DAT" + Blanks(10) + "Differenz");
  const std::string rule = std::string(24, '-') + "  " + std::string(17, '-') + "  " +
                           std::string(17, '-') + "  " + std::string(17, '-');
  EXPECT_EQ(lines[5], rule);
  // The difference is the second file minus the first, 12.50 - 20.00 = -7.50, and a star follows a
  // row whose values differ.
  EXPECT_EQ(lines[6], "Ladenpreis.............   " + Blanks(8) + "    20.00  " + Blanks(8) +
                          "    12.50  " + Blanks(8) + "    -7.50  *");
  EXPECT_EQ(lines[7], "Verkaufsauflage........   " + Blanks(8) + "  1000.00  " + Blanks(8) +
                          "  1000.00  " + Blanks(8) + "     0.00");
  EXPECT_EQ(lines[32], rule);
  // Result labels are 21 characters, padded to the 24 of the input labels.
  EXPECT_EQ(lines[33], "  Umsatz.............   " + Blanks(2 + 7) + "11,214.953" + Blanks(2 + 8) +
                           "7,009.346" + Blanks(2 + 7) + "-4,205.607  *");
  EXPECT_EQ(lines[36], "- Herstellungskosten.   " + Blanks(2 + 8) + "7,000.000" + Blanks(2 + 8) +
                           "7,000.000" + Blanks(2 + 12) + "0.000");
  // The star at the start belongs to the label; the mark for a difference stands at the end of a
  // row.
  EXPECT_EQ(lines[49], "* DS-Ladenpreis......   " + Blanks(2 + 11) + "12.483" + Blanks(2 + 11) +
                           "12.483" + Blanks(2 + 12) + "0.000");
}

TEST(Compare, ThreeFilesHaveNoDifferenceColumnAndTerminalsGetBold) {
  Titles titles;
  const auto plain = RunCli({"compare", "HARD.DAT", "COPY.DAT", "PAPER.DAT"});
  EXPECT_EQ(plain.status, 0);
  const std::vector<std::string> lines = Lines(plain.out);
  ASSERT_EQ(lines.size(), 5u + 1 + 26 + 1 + 26);
  EXPECT_EQ(lines[4], Blanks(26) + "HARD.DAT" + Blanks(11) + "COPY.DAT" + Blanks(11) + "PAPER.DAT");
  // One file that departs from the others is enough for the star: the first two prices are equal.
  EXPECT_EQ(lines[6], "Ladenpreis.............   " + Blanks(8) + "    20.00  " + Blanks(8) +
                          "    20.00  " + Blanks(8) + "    12.50  *");

  // With both flags on, bold escape codes around the whole row replace the star.
  const auto bold = RunCli({"compare", "HARD.DAT", "COPY.DAT", "PAPER.DAT"}, true, true);
  const std::vector<std::string> boldLines = Lines(bold.out);
  ASSERT_EQ(boldLines.size(), lines.size());
  EXPECT_EQ(boldLines[6], "\x1b[1mLadenpreis.............   " + Blanks(8) + "    20.00  " +
                              Blanks(8) + "    20.00  " + Blanks(8) + "    12.50\x1b[0m");
  EXPECT_EQ(boldLines[7], lines[7]);
  // Two equal calculations: nothing is marked.
  const auto same = RunCli({"compare", "HARD.DAT", "COPY.DAT"});
  // COPY.DAT differs from HARD.DAT in its title alone, which does not count as a difference.
  for (const std::string& line : Lines(same.out)) EXPECT_FALSE(line.ends_with("*")) << line;
}

TEST(Compare, ABadFileIsNamedAndTheOthersCompared) {
  Titles titles;
  titles.WriteRaw("BAD.DAT", "kein Titel\r\n");
  const auto run = RunCli({"compare", "HARD.DAT", "BAD.DAT", "PAPER.DAT"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "zelvora: BAD.DAT ist eine falsche Kalkulationsdatei\n");
  // With BAD.DAT left out two calculations remain, so the difference column appears although three
  // files were named.
  EXPECT_EQ(Lines(run.out)[4],
            Blanks(26) + "HARD.DAT" + Blanks(11) + "PAPER.DAT" + Blanks(10) + "Differenz");
  const auto none = RunCli({"compare", "BAD.DAT", "NONE.DAT"});
  EXPECT_EQ(none.status, 1);
  // With no readable file there is not even a heading.
  EXPECT_EQ(none.out, "");
}

}  // namespace
}  // namespace zelvora
